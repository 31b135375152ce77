// Ending a run: the one way any piece of either program stops it.
#pragma once

#include <string>
#include <string_view>

// Exit status of the file table's fatal stop; a parent process sees its low 8 bits, 255.
inline constexpr int FATAL_STATUS = 32767;

// Both programs report exhausted memory with the analyzer's name.
inline constexpr std::string_view OUT_OF_MEMORY_MESSAGE = "\nvek: ran out of memory, cancelling\n";

// Thrown by a piece that meets a condition that ends the run. The message has not been
// written yet: the program's run wrapper writes it to standard error after everything
// written before it, and ends the program with the status. A message of the program's own
// (`said`) gets the program's name in front and a newline after it there; any other is
// written as it is.
class ProgramStop {
 public:
  ProgramStop(int status, std::string message, bool said = false);

  int status() const { return status_; }
  const std::string& message() const { return message_; }
  bool said() const { return said_; }

 private:
  int status_;
  std::string message_;
  bool said_;
};

// Stops the run with status 1 and `message` as it is (a usage text).
[[noreturn]] void stop_with_message(std::string message);

// Stops the run with status 1 and one of the program's own messages: "can't find X"
// reaches standard error as "vek: can't find X\n".
[[noreturn]] void stop_with_error(std::string message);

// The fatal stop: "\nABORT:- ", the message and "\n", with status 32767.
[[noreturn]] void fatal(std::string_view message);
