// Ending a run.
#include "run/program_stop.h"

#include <utility>

// Builds the exceptions that end a run; nothing is written here, as run_program catches them and
// writes the text.
ProgramStop::ProgramStop(int status, std::string message, bool said)
    : status_(status), message_(std::move(message)), said_(said) {}

void stop_with_message(std::string message) { throw ProgramStop(1, std::move(message)); }

void stop_with_error(std::string message) { throw ProgramStop(1, std::move(message), true); }

void fatal(std::string_view message) {
  std::string text = "\nABORT:- ";
  text += message;
  text += '\n';
  // said stays false, so no program name is put in front.
  throw ProgramStop(FATAL_STATUS, std::move(text));
}
