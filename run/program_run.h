// The one exit path of both programs: a run's body, its stops, and the last flush.
#pragma once

#include <new>
#include <string_view>

#include "dos/output_sink.h"
#include "run/message_stream.h"
#include "run/program_stop.h"

// Writes the last messages, flushes standard output and returns the exit status. A run
// that ended well but whose standard output could not be written is no success: it gets
// "NAME: error writing standard output\n" and status 1.
int finish_run(OutputSink& output, MessageStream& messages, int status);

// Runs `body` (which returns an exit status) and turns a ProgramStop or exhausted memory
// anywhere in it into its message on standard error and its exit status.
template <typename Body>
int run_program(OutputSink& output, MessageStream& messages, Body&& body) {
  int status = 0;
  try {
    status = body();
  } catch (const ProgramStop& stop) {
    if (stop.said()) {
      messages.say(stop.message());
    } else {
      messages.write(stop.message());
    }
    status = stop.status();
  } catch (const std::bad_alloc&) {
    messages.write(OUT_OF_MEMORY_MESSAGE);
    status = 1;
  }
  return finish_run(output, messages, status);
}
