// The one exit path of both programs.
#include "run/program_run.h"

int finish_run(OutputSink& output, MessageStream& messages, int status, bool stopped) {
  messages.flush();
  // Flushing before failed() is asked lets an error in this last write still turn the status into
  // 1.
  output.flush();
  if (!stopped && output.failed()) {
    messages.say(WRITE_ERROR_MESSAGE);
    status = 1;
  }
  return status;
}

std::string read_error_message(const ReadError& error) { return "error reading " + error.name(); }
