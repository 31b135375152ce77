// Where input bytes come from.
#include "dos/byte_source.h"

std::unique_ptr<FileSource> FileSource::open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  // Some systems open a directory for reading and fail only at the first read: try one
  // byte now, so that such a file is refused like one that does not open at all.
  int first = std::fgetc(file);
  if (first == EOF && std::ferror(file)) {
    std::fclose(file);
    return nullptr;
  }
  if (first != EOF) std::ungetc(first, file);
  return std::unique_ptr<FileSource>(new FileSource(file, path));
}

FileSource::~FileSource() { std::fclose(file_); }

namespace {
// fread returns short both at the end of the file and at an error; only the stream's
// error flag tells the two apart.
std::size_t read_stream(std::FILE* file, std::uint8_t* destination, std::size_t capacity, std::string_view name) {
  std::size_t count = std::fread(destination, 1, capacity, file);
  if (count < capacity && std::ferror(file)) throw ReadError(std::string(name));
  return count;
}
}  // namespace

std::size_t FileSource::read(std::uint8_t* destination, std::size_t capacity) {
  return read_stream(file_, destination, capacity, path_);
}

std::size_t StandardInputSource::read(std::uint8_t* destination, std::size_t capacity) {
  return read_stream(stdin, destination, capacity, "-");
}
