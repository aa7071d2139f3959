#ifndef Z88IE_Z88BATCH_BATCH_INPUT_H_
#define Z88IE_Z88BATCH_BATCH_INPUT_H_

#include <stdio.h>

#include "link/codec/byte_source.h"
#include "link/codec/stream_check.h"

/// A batch file read as FileSource reads it, that also tells how an entry's
/// data ended: the decoder gives END_OF_FILE both for ESC E and for the end
/// of the file, and ends silently on some malformed ESC B sequences. Its
/// block is its window, so the walk and the decoder take the bytes without
/// a call each, as key H does.
class BatchInput : public FileSource {
 public:
  explicit BatchInput(FILE* file) : FileSource(file) {}
  int get() override;
  /// Whether data that ended with `data_end` (a decoder result) ended with
  /// the ESC E or ESC Z that closes a file in the stream.
  bool closed_properly(int data_end) const;
  /// Where the first malformed ESC B stands in the data of the entry whose
  /// data were taken last (see StreamCheck), or -1. Asked when the walk has
  /// given an entry, it is about that entry.
  long long bad_escape_in_entry() { return checked().bad_escape_in_entry(); }
  /// The strict reading of every byte taken so far, and so of the batch up
  /// to where the walk has come: its first damage, if any, lies there.
  const StreamCheck& checked();

 private:
  /// The first byte of the window the check has not followed yet. It
  /// follows the bytes taken, in the runs taken between two questions or
  /// two blocks, so that what it says of an entry is of the walk's entry.
  const unsigned char* checked_up_to_ = nullptr;
  StreamCheck check_;
};

#endif  // Z88IE_Z88BATCH_BATCH_INPUT_H_
