#include "z88batch/batch_input.h"

#include <string.h>

#include <algorithm>

#include "codec/codec.h"
#include "codec/stream.h"
#include "z88/stream_escapes.h"

namespace {

// What the walk is given in place of an escape cut off by ESC N.
constexpr unsigned char kCloseFile[2] = {ESC, END_OF_DATA};

// The longest escape that ESC N can cut off: ESC B and one byte.
constexpr ptrdiff_t kLongestUnfinished = 3;

// Bytes kept back at the end of what has been read while more may come: an
// ESC there may be followed by N, and the bytes before it must not be
// taken until that is known.
constexpr ptrdiff_t kKeptBack = kLongestUnfinished + 1;

// Bytes kept before the next one when the buffer moves, for taken().
constexpr size_t kKeptTaken = 2;

}  // namespace

BatchInput::BatchInput(FILE* file)
    : file_(file),
      buffer_(new unsigned char[kBlockSize + kKeptBack + kKeptTaken]),
      read_end_(buffer_.get()),
      checked_up_to_(buffer_.get()) {
  next_ = end_ = buffer_.get();
}

int BatchInput::get() {
  if (next_ != end_) return *next_++;
  if (ended_) return -1;
  if (resume_at_) {
    // The ESC E given for a cut file has been taken: on with its ESC N.
    next_ = resume_at_;
    resume_at_ = nullptr;
    cut_at_ = -1;
  }
  for (;;) {
    if (!read_all_ && read_end_ - next_ <= kKeptBack) {
      refill();
      continue;
    }
    if (next_ == read_end_) {
      ended_ = true;
      return -1;
    }
    const unsigned char* escape_n = next_escape_n(next_);
    if (escape_n && escape_n - next_ <= kLongestUnfinished && cuts_file(escape_n)) {
      return close_cut_file(escape_n);
    }
    const int byte = *next_++;
    end_ = window_end(next_);
    return byte;
  }
}

void BatchInput::refill() {
  // The check follows what is left of the window before it moves.
  checked();
  unsigned char* const start = buffer_.get();
  const unsigned char* keep = next_ - std::min(kKeptTaken, static_cast<size_t>(next_ - start));
  const ptrdiff_t shift = keep - start;
  const size_t kept = static_cast<size_t>(read_end_ - keep);
  memmove(start, keep, kept);
  buffer_offset_ += shift;
  next_ -= shift;
  checked_up_to_ -= shift;
  read_end_ = start + kept;
  const size_t count = fread(read_end_, 1, kBlockSize, file_);
  if (count == 0) read_all_ = true;
  read_end_ += count;
  end_ = next_;
  valid_escape_n_ = false;
}

const unsigned char* BatchInput::next_escape_n(const unsigned char* from) {
  if (valid_escape_n_ && from >= escape_n_from_ && (!escape_n_ || escape_n_ >= from)) {
    return escape_n_;
  }
  valid_escape_n_ = true;
  escape_n_from_ = from;
  escape_n_ = nullptr;
  // N is rarer than ESC, which binary data hold every few bytes. The one
  // byte that starts a name after ESC is looked for.
  static_assert(escape_in_data(START_OF_NAME) == Escape::kName);
  for (const unsigned char* at = from + 1; at < read_end_; ++at) {
    at = static_cast<const unsigned char*>(
        memchr(at, START_OF_NAME, static_cast<size_t>(read_end_ - at)));
    if (!at) break;
    if (at[-1] == ESC) {
      escape_n_ = at - 1;
      break;
    }
  }
  return escape_n_;
}

const unsigned char* BatchInput::window_end(const unsigned char* from) {
  const unsigned char* end = read_all_ ? read_end_ : read_end_ - kKeptBack;
  if (const unsigned char* escape_n = next_escape_n(from)) {
    end = std::min(end, escape_n - kLongestUnfinished);
  }
  return std::max(end, from);
}

bool BatchInput::cuts_file(const unsigned char* escape_n) {
  // Right after the ESC E given for a cut file the check has followed the
  // ESC N already, and stands in its name.
  if (checked_up_to_ > next_ || !checked().in_data()) return false;
  const ptrdiff_t before = escape_n - next_;
  return before == 0 ||
         (next_[0] == ESC && (before == 1 || escape_in_data(next_[1]) == Escape::kByte));
}

int BatchInput::close_cut_file(const unsigned char* escape_n) {
  cut_at_ = buffer_offset_ + (next_ - buffer_.get());
  // The check reads the bytes as they stand, the ESC N too, so that it has
  // named the damage when the walk gives the cut entry.
  const unsigned char* const after = escape_n + 2;
  check_.feed(checked_up_to_, static_cast<size_t>(after - checked_up_to_));
  checked_up_to_ = after;
  resume_at_ = escape_n;
  next_ = kCloseFile + 1;
  end_ = kCloseFile + 2;
  return kCloseFile[0];
}

const StreamCheck& BatchInput::checked() {
  if (!resume_at_ && next_ > checked_up_to_) {
    check_.feed(checked_up_to_, static_cast<size_t>(next_ - checked_up_to_));
    checked_up_to_ = next_;
  }
  return check_;
}

int BatchInput::taken(size_t back) const {
  return static_cast<size_t>(next_ - buffer_.get()) >= back ? next_[-static_cast<ptrdiff_t>(back)]
                                                            : -1;
}

bool BatchInput::closed_properly(int data_end) const {
  if (cut_at_ >= 0) return false;
  // No ESC B sequence gives -1 from digits ending in ESC E. ESC Z ends no
  // file as a Z88 sends it: it comes after the last file's ESC E.
  if (ended() || taken(2) != ESC) return false;
  return data_end == END_OF_FILE && escape_in_data(taken(1)) == Escape::kEndOfFile;
}

void BatchInput::check_rest() {
  checked();
  if (read_end_ > checked_up_to_) {
    check_.feed(checked_up_to_, static_cast<size_t>(read_end_ - checked_up_to_));
  }
  unsigned char* const start = buffer_.get();
  // Past the first damage there is nothing more to learn.
  while (!read_all_ && !check_.damaged()) {
    const size_t count = fread(start, 1, kBlockSize, file_);
    if (count == 0) break;
    check_.feed(start, count);
  }
  read_all_ = ended_ = true;
  read_end_ = start;
  next_ = end_ = checked_up_to_ = start;
  valid_escape_n_ = false;
}
