// Where input bytes come from: a file opened in binary mode, or standard input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `destination` and returns how many were read. A
  // return of 0 means the end of the input; a read error ends the input the same way.
  virtual std::size_t read(std::uint8_t* destination, std::size_t capacity) = 0;
};

// A source that holds nothing: standard input once it has been read (a second "-").
class EmptySource : public ByteSource {
 public:
  std::size_t read(std::uint8_t*, std::size_t) override { return 0; }
};

// A file read in binary mode through the C library, which does no translation of line
// ends or Ctrl-Z on any platform in that mode: the programs apply their own text rules.
class FileSource : public ByteSource {
 public:
  // Opens `path` for reading. Returns null when the file cannot be opened or its first
  // byte cannot be read (a directory, a file without read permission): such a file is
  // one the programs "can't" open. An empty file opens.
  static std::unique_ptr<FileSource> open(const std::string& path);

  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::size_t read(std::uint8_t* destination, std::size_t capacity) override;

 private:
  explicit FileSource(std::FILE* file) : file_(file) {}
  std::FILE* file_;
};

// Standard input, which the process binding has put in binary mode (the name "-" on a
// command line). The source does not own the stream and never closes it.
class StandardInputSource : public ByteSource {
 public:
  std::size_t read(std::uint8_t* destination, std::size_t capacity) override;
};
