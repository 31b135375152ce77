// Where input bytes come from: a file opened in binary mode, or standard input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// Thrown by a source whose input fails to read: a read error is no end of the input, or a
// log or report cut short by a bad disk or a dropped connection would pass for a whole
// one. `name` is the input's name as it was given ("-" for standard input).
class ReadError {
 public:
  explicit ReadError(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `destination` and returns how many were read. A
  // return of 0 means the end of the input. A read error throws ReadError, also when some
  // bytes were read before it.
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
  // one the programs "can't" open. An empty file opens. A later read error throws
  // ReadError with `path`.
  static std::unique_ptr<FileSource> open(const std::string& path);

  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::size_t read(std::uint8_t* destination, std::size_t capacity) override;

 private:
  FileSource(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  std::FILE* file_;
  std::string path_;
};

// Standard input, which the process binding has put in binary mode (the name "-" on a
// command line). The source does not own the stream and never closes it. A closed standard
// input, or a folder given as standard input, fails to read: ReadError with "-".
class StandardInputSource : public ByteSource {
 public:
  std::size_t read(std::uint8_t* destination, std::size_t capacity) override;
};
