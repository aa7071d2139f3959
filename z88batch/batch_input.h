#ifndef Z88IE_Z88BATCH_BATCH_INPUT_H_
#define Z88IE_Z88BATCH_BATCH_INPUT_H_

#include <stdio.h>

#include <memory>

#include "link/byte_source.h"

/// A batch file read in large blocks, as FileSource reads it, that also
/// tells how an entry's data ended: the decoder gives END_OF_FILE both for
/// ESC E and for the end of the file, and ends silently on some malformed
/// ESC B sequences. Its block is its window, so the walk and the decoder
/// take the bytes without a call each, as key H does.
class BatchInput : public ByteSource {
 public:
  explicit BatchInput(FILE* file) : file_(file), block_(new unsigned char[kBlockSize]) {}
  int get() override;
  /// Whether data that ended with `data_end` (a decoder result) ended with
  /// the ESC E or ESC Z that closes a file in the stream.
  bool closed_properly(int data_end) const;
  /// Whether the end of the file has been read.
  bool ended() const { return ended_; }
  /// Whether the file could not be read (rather than having ended).
  bool failed() const { return ferror(file_) != 0; }

 private:
  static constexpr size_t kBlockSize = 64 * 1024;
  /// The byte taken `back` bytes ago (1: the last one), or -1 before the start.
  int taken(size_t back) const;
  FILE* file_;
  std::unique_ptr<unsigned char[]> block_;
  /// The last two bytes of the blocks before this one (-1: none), which
  /// closed_properly needs when an entry's data end at a block's start.
  int earlier_[2] = {-1, -1};
  bool ended_ = false;
};

#endif  // Z88IE_Z88BATCH_BATCH_INPUT_H_
