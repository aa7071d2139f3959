#include "z88batch/batch_input.h"

#include "link/stream.h"

bool BatchInput::closed_properly(int data_end) const {
  // No ESC B sequence gives -1 or -2 from digits ending in ESC E or ESC Z.
  if (ended() || taken(2) != ESC) return false;
  const int last = taken(1);
  return (data_end == END_OF_FILE && last == END_OF_DATA) ||
         (data_end == END_OF_BATCH && last == END_OF_STREAM);
}
