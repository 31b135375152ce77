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
  return std::unique_ptr<FileSource>(new FileSource(file));
}

FileSource::~FileSource() { std::fclose(file_); }

std::size_t FileSource::read(std::uint8_t* destination, std::size_t capacity) {
  return std::fread(destination, 1, capacity, file_);
}

std::size_t StandardInputSource::read(std::uint8_t* destination, std::size_t capacity) {
  return std::fread(destination, 1, capacity, stdin);
}
