#ifndef Z88IE_TRANSFER_LINE_WRITER_H_
#define Z88IE_TRANSFER_LINE_WRITER_H_

#include <stddef.h>

#include "link/serial_link.h"
#include "z88/byte_escape.h"

/// A send's bytes on their way to the line, gathered into blocks that go
/// out in one write each (link_put_bytes): a write per byte cost the system
/// far more than any serial line carries. What goes on the line is the same
/// bytes in the same order. The sender flushes at its end; a block the line
/// did not take fails that put or flush and every one after it, so the
/// send stops at the first failure as it did byte by byte.
class LineWriter {
 public:
  /// Returns false when the line has failed.
  bool put(int byte) {
    if (used_ == sizeof buffer_ && !flush()) return false;
    buffer_[used_++] = static_cast<unsigned char>(byte);
    return !failed_;
  }
  /// `byte` as ESC B and two upper-case hex digits.
  bool put_escaped(int byte) {
    if (used_ + kEscapedLength > sizeof buffer_ && !flush()) return false;
    escape_byte(byte, buffer_ + used_);
    used_ += kEscapedLength;
    return !failed_;
  }
  /// Writes what is gathered. Returns false when the line has failed.
  bool flush() {
    if (!failed_ && used_ > 0) failed_ = link_put_bytes(buffer_, used_) < 0;
    used_ = 0;
    return !failed_;
  }

 private:
  static constexpr size_t kEscapedLength = kEscapedByteLength;
  unsigned char buffer_[4096];
  size_t used_ = 0;
  bool failed_ = false;
};

#endif  // Z88IE_TRANSFER_LINE_WRITER_H_
