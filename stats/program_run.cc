// The one exit path of both programs.
#include "stats/program_run.h"

int finish_run(std::string_view program_name, OutputSink& output, MessageStream& messages, int status) {
  messages.flush();
  output.flush();
  if (status == 0 && output.failed()) {
    messages.write(program_name);
    messages.write(": error writing standard output\n");
    status = 1;
  }
  return status;
}
