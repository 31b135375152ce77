// The one exit path of both programs: a run's body, its stops, and the last flush.
#pragma once

#include <new>
#include <string>
#include <string_view>

#include "dos/byte_source.h"
#include "dos/output_sink.h"
#include "run/message_stream.h"
#include "run/program_stop.h"

// The message of a run whose standard output could not be written, without the program's
// name.
inline constexpr std::string_view WRITE_ERROR_MESSAGE = "error writing standard output";

// Writes the last messages, flushes standard output and returns the exit status. A run
// that was not stopped but whose standard output could not be written is no success: it
// gets "NAME: error writing standard output\n" and status 1 (a merge that ended with 1
// for a skipped row says both).
int finish_run(OutputSink& output, MessageStream& messages, int status, bool stopped);

// "error reading FILE": the message of a read error, without the program's name.
std::string read_error_message(const ReadError& error);

// Runs `body` (which returns an exit status) and turns a ProgramStop, a read error or
// exhausted memory anywhere in it into its message on standard error and its exit status:
// a read error is "NAME: error reading FILE\n" with status 1.
template <typename Body>
int run_program(OutputSink& output, MessageStream& messages, Body&& body) {
  int status = 0;
  bool stopped = true;
  try {
    status = body();
    stopped = false;
  } catch (const ProgramStop& stop) {
    if (stop.said()) {
      messages.say(stop.message());
    } else {
      messages.write(stop.message());
    }
    status = stop.status();
  } catch (const ReadError& error) {
    messages.say(read_error_message(error));
    status = 1;
  } catch (const std::bad_alloc&) {
    messages.write(OUT_OF_MEMORY_MESSAGE);
    status = 1;
  }
  return finish_run(output, messages, status, stopped);
}
