// Binding a program's run to the process.
#include "run/standard_streams.h"

#include <cstdio>
#include <new>

#include "run/memory_reserve.h"
#include "run/program_stop.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {
constexpr std::size_t OUTPUT_BUFFER_SIZE = std::size_t{64} * 1024;

void use_binary_mode() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  // The sinks do the buffering; the C streams pass every write straight on, so a failed
  // write is seen where it happens.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  // SIGPIPE keeps its default action: a program whose reader went away (`vek LOG /r |
  // head`) ends quietly by the signal, as the other tools of a pipeline do. Only a failed
  // write that raises no signal (a full disk, a closed descriptor, a pipe on Windows)
  // reaches the sinks as an error.
}
}  // namespace

int run_with_standard_streams(int argc, char** argv, std::string_view program_name, ProgramBody body) {
  use_binary_mode();
  // Nothing here allocates: even a run that finds no memory at all can say so.
  if (!hold_memory_reserve()) {
    std::fwrite(OUT_OF_MEMORY_MESSAGE.data(), 1, OUT_OF_MEMORY_MESSAGE.size(), stderr);
    return 1;
  }
  char output_buffer[OUTPUT_BUFFER_SIZE];
  FileSink output(stdout, output_buffer, sizeof output_buffer);
  FileSink errors(stderr, nullptr, 0);
  MessageStream messages(errors, program_name);
  std::vector<std::string> words;
  try {
    words.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  } catch (const std::bad_alloc&) {
    errors.write(OUT_OF_MEMORY_MESSAGE);
    return 1;
  }
  return body(words, output, messages);
}
