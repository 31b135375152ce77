// The one exit path of both programs.
#include "run/program_run.h"

int finish_run(OutputSink& output, MessageStream& messages, int status) {
  messages.flush();
  output.flush();
  if (status == 0 && output.failed()) {
    messages.say("error writing standard output");
    status = 1;
  }
  return status;
}
