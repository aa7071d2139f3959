#ifndef Z88IE_Z88BATCH_BATCH_INPUT_H_
#define Z88IE_Z88BATCH_BATCH_INPUT_H_

#include <stdio.h>

#include "link/byte_source.h"

/// A batch file read through FileSource that also tells how an entry's data
/// ended: the decoder gives END_OF_FILE both for ESC E and for the end of the
/// file, and ends silently on some malformed ESC B sequences.
class BatchInput : public ByteSource {
 public:
  explicit BatchInput(FILE* file) : file_(file), source_(file) {}
  int get() override {
    const int c = source_.get();
    if (c < 0) {
      ended_ = true;
    } else {
      before_last_ = last_;
      last_ = c;
    }
    return c;
  }
  /// Whether data that ended with `data_end` (a decoder result) ended with
  /// the ESC E or ESC Z that closes a file in the stream.
  bool closed_properly(int data_end) const;
  /// Whether the end of the file has been read.
  bool ended() const { return ended_; }
  /// Whether the file could not be read (rather than having ended).
  bool failed() const { return ferror(file_) != 0; }

 private:
  FILE* file_;
  FileSource source_;
  bool ended_ = false;
  int before_last_ = -1;
  int last_ = -1;
};

#endif  // Z88IE_Z88BATCH_BATCH_INPUT_H_
