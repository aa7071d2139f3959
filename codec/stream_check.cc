#include "codec/stream_check.h"

#include <string.h>

#include <algorithm>
#include <cstdint>

#include "codec/codec.h"
#include "errors/error_report.h"
#include "z88/stream_escapes.h"

namespace {

// What the walk keeps of a name, as read_header_name does.
constexpr size_t kLongestName = kNameBufferSize - 1;

// The digits the Z88 writes after ESC B.
bool is_escape_digit(int byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F');
}

// Sixteen bytes at once, one lane each. The compiler's vector types become
// the machine's vector instructions where it has them and plain code where
// not; a batch of binary data has an escape every second or third byte,
// which leaves a byte-by-byte check far slower than the decoder beside it.
constexpr size_t kWindow = 16;
using Lanes = unsigned char __attribute__((vector_size(kWindow)));
using LaneMask = signed char __attribute__((vector_size(kWindow)));

// The windows take ESC B and two digits as the table's escaped byte; any
// other escape goes to step(), which reads the table.
static_assert(escape_in_data(ESCAPED_BYTE) == Escape::kByte);

// Whether an ESC among the sixteen bytes from `bytes` on is anything but
// ESC B and two digits. Reads three bytes past them, its last unit's rest.
// No vector is passed to or returned from a function: where the machine
// has no vector registers, that would take a calling convention of its own.
bool window_needs_step(const unsigned char* bytes) {
  Lanes at[4];  // the bytes from `bytes` on, from one on, two on, three on
  for (size_t shift = 0; shift < 4; ++shift) memcpy(&at[shift], bytes + shift, sizeof at[shift]);
  const unsigned char zero = '0';
  const unsigned char letter = 'A';
  const unsigned char digits = 10;
  const unsigned char letters = 6;
  const LaneMask high = (at[2] - zero < digits) | (at[2] - letter < letters);
  const LaneMask low = (at[3] - zero < digits) | (at[3] - letter < letters);
  const LaneMask escape = at[0] == static_cast<unsigned char>(ESC);
  const LaneMask escaped_byte = at[1] == static_cast<unsigned char>(ESCAPED_BYTE);
  const LaneMask broken = escape & ~(escaped_byte & high & low);
  uint64_t halves[2];
  memcpy(halves, &broken, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

std::string StreamDamage::described() const {
  std::string where = entry.empty() && !in_entry ? "before the first file, "
                      : in_entry                 ? "in \"" + entry + "\" "
                                                 : "after \"" + entry + "\" ";
  return where + "at byte " + std::to_string(offset) + ": " + what;
}

size_t StreamCheck::clean_data(const unsigned char* bytes, size_t at, size_t count) {
  size_t next = at;
  // Past a window every byte up to its last unit's end is checked, and none
  // of them is an ESC: whether the next window starts at a unit's edge or
  // on a digit (taken there as a plain byte), it reads the same.
  while (count - next >= kWindow + 3 && !window_needs_step(bytes + next)) next += kWindow;
  return next - at;
}

void StreamCheck::feed(const unsigned char* bytes, size_t count) {
  size_t i = 0;
  while (i < count && place_ != Place::kDone) {
    if (place_ == Place::kData) {
      i += clean_data(bytes, i, count);
      // The unit the windows stopped at, or the chunk's last bytes.
      for (const size_t stop = std::min(count, i + kWindow); i < stop; ++i) {
        step(bytes[i], fed_ + static_cast<long long>(i));
      }
      continue;
    }
    if (place_ == Place::kBetween || place_ == Place::kName || place_ == Place::kAfterEnd) {
      // Only an ESC changes anything here.
      const void* escape = memchr(bytes + i, ESC, count - i);
      const size_t to =
          escape ? static_cast<size_t>(static_cast<const unsigned char*>(escape) - bytes) : count;
      if (place_ == Place::kName) {
        const size_t room = kLongestName - std::min(name_.size(), kLongestName);
        name_.append(reinterpret_cast<const char*>(bytes + i), std::min(room, to - i));
      }
      i = to;
      if (i == count) break;
    }
    step(bytes[i], fed_ + static_cast<long long>(i));
    ++i;
  }
  fed_ += static_cast<long long>(count);
}

void StreamCheck::note(StreamDamage::Kind kind, long long offset, std::string what) {
  if (damaged()) return;
  damage_.kind = kind;
  damage_.offset = offset;
  damage_.entry = name_;
  damage_.in_entry =
      kind != StreamDamage::Kind::kBetweenFiles && kind != StreamDamage::Kind::kAfterEnd;
  damage_.what = std::move(what);
}

void StreamCheck::start_name() {
  place_ = Place::kName;
  name_.clear();
}

void StreamCheck::end_batch(long long offset) {
  if (end_at_ < 0) end_at_ = offset;
}

void StreamCheck::step(int byte, long long offset) {
  switch (place_) {
    case Place::kBetween:
      if (byte == ESC) {
        place_ = Place::kAfterEsc;
        escape_at_ = offset;
        // Read on as the walk reads past an ESC Z that cut a file's data.
        if (end_at_ >= 0) more_after_end_ = true;
      }
      break;
    case Place::kAfterEsc:
      switch (escape_between_files(byte)) {
        case Escape::kName:
          start_name();
          break;
        case Escape::kEndOfBatch:
          end_batch(escape_at_);
          place_ = Place::kAfterEnd;
          break;
        case Escape::kByte:
        case Escape::kEndOfFile:
        case Escape::kNone:
          note(StreamDamage::Kind::kBetweenFiles, escape_at_,
               "ESC followed by " + shown_byte(byte) + " between files, not " +
                   between_files_escape_letters());
          place_ = Place::kBetween;
          break;
      }
      break;
    case Place::kName:
      if (byte == ESC) {
        place_ = Place::kNameEnd;
        escape_at_ = offset;
      } else if (name_.size() < kLongestName) {
        name_ += static_cast<char>(byte);
      }
      break;
    case Place::kNameEnd:
      bad_escape_in_entry_ = -1;
      end_in_entry_ = -1;
      if (byte == START_OF_DATA) {
        place_ = Place::kData;
        break;
      }
      // The walk ends at a name not followed by F.
      note(StreamDamage::Kind::kNameEnd, escape_at_,
           "the name is followed by ESC " + shown_byte(byte) + ", not ESC F");
      place_ = Place::kDone;
      break;
    case Place::kData:
      if (byte == ESC) {
        place_ = Place::kDataEsc;
        escape_at_ = offset;
      }
      break;
    case Place::kDataEsc:
      // Past any escape but ESC B the walk looks for the next ESC.
      place_ = Place::kBetween;
      switch (escape_in_data(byte)) {
        case Escape::kByte:
          place_ = Place::kHigh;
          break;
        case Escape::kEndOfFile:
          break;
        case Escape::kEndOfBatch:
          note(StreamDamage::Kind::kCutFile, escape_at_,
               "the file is cut short by ESC " + std::string(1, static_cast<char>(byte)) +
                   ", with no ESC E");
          end_in_entry_ = escape_at_;
          end_batch(escape_at_);
          break;
        case Escape::kName:
          note(StreamDamage::Kind::kCutFile, escape_at_,
               "the file is cut short by ESC " + std::string(1, static_cast<char>(byte)));
          start_name();
          break;
        case Escape::kNone:
          note(
              StreamDamage::Kind::kDataEscape, escape_at_,
              "ESC followed by " + shown_byte(byte) + " in the data, not " + data_escape_letters());
          if (byte == ESC) {
            unless_cut_ = Place::kBetween;
            bad_unless_cut_ = false;
            place_ = Place::kUnfinishedEsc;
          }
          break;
      }
      break;
    case Place::kHigh:
      high_ = byte;
      place_ = Place::kLow;
      break;
    case Place::kLow: {
      const bool bad = !is_escape_digit(high_) || !is_escape_digit(byte);
      if (bad) {
        note(StreamDamage::Kind::kEscapedByte, escape_at_,
             "ESC B followed by " + shown_byte(high_) + " and " + shown_byte(byte) +
                 ", not two hex digits");
      }
      // The decoder ends the data at an escaped value below 0.
      const Place next = escaped_digit_value(high_) * 16 + escaped_digit_value(byte) < 0
                             ? Place::kBetween
                             : Place::kData;
      if (high_ == ESC && escape_in_data(byte) == Escape::kName) {
        start_name();  // ESC B, then the ESC N that cut it off
      } else if (byte == ESC) {
        // ESC B and one byte, then an ESC: the file is cut there if N follows.
        unless_cut_ = next;
        bad_unless_cut_ = true;
        place_ = Place::kUnfinishedEsc;
      } else {
        if (bad && bad_escape_in_entry_ < 0) bad_escape_in_entry_ = escape_at_;
        place_ = next;
      }
      break;
    }
    case Place::kUnfinishedEsc:
      if (escape_in_data(byte) == Escape::kName) {
        start_name();
        break;
      }
      if (bad_unless_cut_ && bad_escape_in_entry_ < 0) bad_escape_in_entry_ = escape_at_;
      // The walk took the ESC as a digit, or as the partner of the ESC
      // before it: this byte is read as what follows there.
      place_ = unless_cut_;
      step(byte, offset);
      break;
    case Place::kAfterEnd:
      if (byte == ESC) {
        more_after_end_ = true;
        note(StreamDamage::Kind::kAfterEnd, offset,
             "an ESC after the batch's end, its ESC Z at byte " + std::to_string(end_at_) +
                 ": what follows is read by no one");
        place_ = Place::kDone;
      }
      break;
    case Place::kDone:
      break;
  }
}
