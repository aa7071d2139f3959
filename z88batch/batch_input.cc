#include "z88batch/batch_input.h"

#include "link/stream.h"

bool BatchInput::closed_properly(int data_end) const {
  // No ESC B sequence gives -1 or -2 from digits ending in ESC E or ESC Z.
  if (ended_ || before_last_ != ESC) return false;
  return (data_end == END_OF_FILE && last_ == END_OF_DATA) ||
         (data_end == END_OF_BATCH && last_ == END_OF_STREAM);
}
