#include "z88batch/batch_input.h"

#include "link/stream.h"

int BatchInput::get() {
  if (next_ != end_) return *next_++;
  if (ended_) return -1;
  // The bytes about to leave the window stay known as the last ones taken.
  earlier_[0] = taken(2);
  earlier_[1] = taken(1);
  const size_t n = fread(block_.get(), 1, kBlockSize, file_);
  if (n == 0) {
    ended_ = true;
    next_ = end_ = nullptr;
    return -1;
  }
  next_ = block_.get();
  end_ = next_ + n;
  return *next_++;
}

int BatchInput::taken(size_t back) const {
  const size_t in_block = next_ ? static_cast<size_t>(next_ - block_.get()) : 0;
  if (back <= in_block) return next_[-static_cast<ptrdiff_t>(back)];
  const size_t before = back - in_block;  // 1 or 2 bytes into the earlier blocks
  return before <= 2 ? earlier_[2 - before] : -1;
}

bool BatchInput::closed_properly(int data_end) const {
  // No ESC B sequence gives -1 or -2 from digits ending in ESC E or ESC Z.
  if (ended_ || taken(2) != ESC) return false;
  const int last = taken(1);
  return (data_end == END_OF_FILE && last == END_OF_DATA) ||
         (data_end == END_OF_BATCH && last == END_OF_STREAM);
}
