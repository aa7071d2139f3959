#include "z88batch/batch_input.h"

#include <string.h>

#include "link/codec/codec.h"
#include "link/codec/stream.h"

int BatchInput::get() {
  if (next_ != end_) return *next_++;
  // The window is about to be refilled: the check follows what is left of it.
  checked();
  const int byte = FileSource::get();
  if (byte >= 0) checked_up_to_ = next_ - 1;  // the new block's first byte
  return byte;
}

const StreamCheck& BatchInput::checked() {
  if (checked_up_to_) {
    check_.feed(checked_up_to_, static_cast<size_t>(next_ - checked_up_to_));
    checked_up_to_ = next_;
  }
  return check_;
}

bool BatchInput::closed_properly(int data_end) const {
  // No ESC B sequence gives -1 or -2 from digits ending in ESC E or ESC Z.
  if (ended() || taken(2) != ESC) return false;
  const int last = taken(1);
  return (data_end == END_OF_FILE && last == END_OF_DATA) ||
         (data_end == END_OF_BATCH && last == END_OF_STREAM);
}
