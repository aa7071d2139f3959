#ifndef Z88IE_Z88BATCH_BATCH_INPUT_H_
#define Z88IE_Z88BATCH_BATCH_INPUT_H_

#include <stdio.h>

#include "link/byte_source.h"

/// A batch file read as FileSource reads it, that also tells how an entry's
/// data ended: the decoder gives END_OF_FILE both for ESC E and for the end
/// of the file, and ends silently on some malformed ESC B sequences. Its
/// block is its window, so the walk and the decoder take the bytes without
/// a call each, as key H does.
class BatchInput : public FileSource {
 public:
  explicit BatchInput(FILE* file) : FileSource(file) {}
  /// Whether data that ended with `data_end` (a decoder result) ended with
  /// the ESC E or ESC Z that closes a file in the stream.
  bool closed_properly(int data_end) const;
};

#endif  // Z88IE_Z88BATCH_BATCH_INPUT_H_
