// A library preloaded into a program (LD_PRELOAD) whose input fails to read after a set
// number of bytes, as a disk with a bad sector or a dropped network drive fails: with
// VEK_TEST_READ_FAILS_AFTER=N in the environment, the reads of every input stream (the
// programs read through fread) give N bytes of it and then an error. A C library's stdio
// reads through its own internal read call, which a preloaded read() cannot take over, so
// the stream's descriptor is turned into one that cannot be read (a folder) at the limit:
// the stream then meets a real read error, with the error indicator that ferror reports.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {
using Fread = std::size_t (*)(void*, std::size_t, std::size_t, std::FILE*);

constexpr int DESCRIPTORS = 1024;
std::size_t bytes_given[DESCRIPTORS];  // per descriptor: the bytes that fread gave so far

Fread real_fread() {
  static const auto real = reinterpret_cast<Fread>(dlsym(RTLD_NEXT, "fread"));
  return real;
}

// The limit, or -1 where the environment sets none.
long limit() {
  static const long bytes = [] {
    const char* text = std::getenv("VEK_TEST_READ_FAILS_AFTER");
    return text == nullptr ? -1L : std::strtol(text, nullptr, 10);
  }();
  return bytes;
}

void make_unreadable(int descriptor) {
  const int folder = open("/", O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  dup2(folder, descriptor);
  close(folder);
}
}  // namespace

extern "C" std::size_t fread(void* destination, std::size_t size, std::size_t count, std::FILE* stream) {
  const int descriptor = fileno(stream);
  if (limit() < 0 || size != 1 || descriptor < 0 || descriptor >= DESCRIPTORS || descriptor == 1 || descriptor == 2) {
    return real_fread()(destination, size, count, stream);
  }
  const auto allowed = static_cast<std::size_t>(limit());
  std::size_t& given = bytes_given[descriptor];
  if (given + count <= allowed) {
    const std::size_t got = real_fread()(destination, 1, count, stream);
    given += got;
    return got;
  }
  const std::size_t before = allowed > given ? allowed - given : 0;
  const std::size_t got = before > 0 ? real_fread()(destination, 1, before, stream) : 0;
  given += got;
  if (got < before) return got;  // the input ended first
  make_unreadable(descriptor);
  // What stdio holds buffered still comes, then the read fails.
  const std::size_t more = real_fread()(static_cast<char*>(destination) + got, 1, count - got, stream);
  given += more;
  return got + more;
}
