#include "z88batch/batch_input.h"

#include <string.h>

#include "link/codec.h"
#include "link/stream.h"

namespace {

// The digits the Z88 writes after ESC B.
bool is_escape_digit(int byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F');
}

}  // namespace

void EscapeWatch::follow(const unsigned char* bytes, size_t count, long long offset) {
  for (size_t i = 0; i < count;) {
    // Between entries, in a name and in data only an ESC changes anything.
    if (place_ == Place::kBetween || place_ == Place::kName || place_ == Place::kData) {
      const void* escape = memchr(bytes + i, ESC, count - i);
      if (!escape) return;
      i = static_cast<size_t>(static_cast<const unsigned char*>(escape) - bytes);
    }
    step(bytes[i], offset + static_cast<long long>(i));
    ++i;
  }
}

// The walk's and the decoder's reading of the stream, byte by byte: every
// byte after an ESC is taken with it, a name runs to the next ESC, and data
// end at ESC E, ESC Z, any other ESC sequence but ESC B, or an escaped
// value below 0.
void EscapeWatch::step(int byte, long long offset) {
  switch (place_) {
    case Place::kBetween:
      if (byte == ESC) place_ = Place::kAfterEsc;
      break;
    case Place::kAfterEsc:
      place_ = byte == START_OF_NAME   ? Place::kName
               : byte == END_OF_STREAM ? Place::kDone
                                       : Place::kBetween;
      break;
    case Place::kName:
      if (byte == ESC) place_ = Place::kNameEnd;
      break;
    case Place::kNameEnd:
      // Anything but ESC F after a name ends the walk.
      place_ = byte == START_OF_DATA ? Place::kData : Place::kDone;
      bad_escape_ = -1;
      break;
    case Place::kData:
      if (byte == ESC) {
        place_ = Place::kDataEsc;
        escape_at_ = offset;
      }
      break;
    case Place::kDataEsc:
      place_ = byte == ESCAPED_BYTE ? Place::kHigh : Place::kBetween;
      break;
    case Place::kHigh:
      high_ = byte;
      place_ = Place::kLow;
      break;
    case Place::kLow:
      if ((!is_escape_digit(high_) || !is_escape_digit(byte)) && bad_escape_ < 0) {
        bad_escape_ = escape_at_;
      }
      place_ = escaped_digit_value(high_) * 16 + escaped_digit_value(byte) < 0 ? Place::kBetween
                                                                               : Place::kData;
      break;
    case Place::kDone:
      break;
  }
}

int BatchInput::get() {
  if (next_ != end_) return *next_++;
  if (ended_) return -1;
  watch_taken();
  // The bytes about to leave the window stay known as the last ones taken.
  earlier_[0] = taken(2);
  earlier_[1] = taken(1);
  if (next_) block_offset_ += next_ - block_.get();
  const size_t n = fread(block_.get(), 1, kBlockSize, file_);
  if (n == 0) {
    ended_ = true;
    next_ = end_ = watched_ = nullptr;
    return -1;
  }
  watched_ = next_ = block_.get();
  end_ = next_ + n;
  return *next_++;
}

void BatchInput::watch_taken() {
  if (!next_) return;
  watch_.follow(watched_, static_cast<size_t>(next_ - watched_),
                block_offset_ + (watched_ - block_.get()));
  watched_ = next_;
}

long long BatchInput::bad_escape_in_entry() {
  watch_taken();
  return watch_.bad_escape();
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
