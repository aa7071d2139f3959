#ifndef Z88IE_LINK_BYTE_SOURCE_H_
#define Z88IE_LINK_BYTE_SOURCE_H_

#include <stdio.h>

#include <cstddef>
#include <string_view>

#include "link/serial_link.h"

/// Where the decoder and the header reader take their bytes from: the line,
/// a host file, or memory. Abstract so one codec serves all of them.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// The next byte (0-255), or -1 at the end or on an error; once a source
  /// has ended, every later call gives -1 too.
  virtual int get() = 0;
};

/// The serial line.
class LineSource : public ByteSource {
 public:
  int get() override { return link_get(); }
};

/// A host file opened for reading in binary mode; the caller owns the file.
class FileSource : public ByteSource {
 public:
  explicit FileSource(FILE* file) : file_(file) {}
  int get() override {
    int c = getc(file_);
    return c == EOF ? -1 : c;
  }

 private:
  FILE* file_;
};

/// Bytes held in memory, which must outlive the source.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  int get() override {
    return next_ < bytes_.size() ? static_cast<unsigned char>(bytes_[next_++]) : -1;
  }
  /// How many bytes have been taken.
  size_t consumed() const { return next_; }

 private:
  std::string_view bytes_;
  size_t next_ = 0;
};

#endif  // Z88IE_LINK_BYTE_SOURCE_H_
