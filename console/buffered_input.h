#ifndef Z88IE_CONSOLE_BUFFERED_INPUT_H_
#define Z88IE_CONSOLE_BUFFERED_INPUT_H_

#include <stddef.h>

#include "console/word_reader.h"

/// Standard input as the prompts see it: a terminal delivers whole edited
/// lines, and what a prompt does not take stays here for the next one.
/// `read` is the system's: it waits for at most `size` bytes and returns
/// their count, 0 or less when input has ended or failed.
class BufferedInput : public CharInput {
 public:
  using Read = long long (*)(unsigned char* into, size_t size);
  explicit BufferedInput(Read read) : read_(read) {}
  int peek() override {
    if (next_ == end_) {
      const long long n = read_(buffer_, sizeof buffer_);
      if (n <= 0) return -1;
      next_ = 0;
      end_ = n;
    }
    return buffer_[next_];
  }
  void advance() override { ++next_; }
  void forget() { next_ = end_ = 0; }

 private:
  Read read_;
  unsigned char buffer_[4096];
  long long next_ = 0;
  long long end_ = 0;
};

#endif  // Z88IE_CONSOLE_BUFFERED_INPUT_H_
