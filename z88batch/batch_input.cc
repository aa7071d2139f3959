#include "z88batch/batch_input.h"

#include <string.h>

#include "link/codec/codec.h"
#include "link/codec/stream.h"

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
  // The window is about to be refilled: the watch follows what is left of it.
  watch_taken();
  const int byte = FileSource::get();
  if (byte >= 0) watched_ = next_ - 1;  // the new block's first byte
  return byte;
}

void BatchInput::watch_taken() {
  if (!watched_) return;
  const size_t count = static_cast<size_t>(next_ - watched_);
  watch_.follow(watched_, count, watched_offset_);
  watched_offset_ += static_cast<long long>(count);
  watched_ = next_;
}

long long BatchInput::bad_escape_in_entry() {
  watch_taken();
  return watch_.bad_escape();
}

bool BatchInput::closed_properly(int data_end) const {
  // No ESC B sequence gives -1 or -2 from digits ending in ESC E or ESC Z.
  if (ended() || taken(2) != ESC) return false;
  const int last = taken(1);
  return (data_end == END_OF_FILE && last == END_OF_DATA) ||
         (data_end == END_OF_BATCH && last == END_OF_STREAM);
}
