#include "check/listening_source.h"

#include <algorithm>

ListeningSource::ListeningSource(long limit_ms)
    : deadline_(Clock::now() + std::chrono::milliseconds(limit_ms)), last_byte_(Clock::now()) {}

void ListeningSource::end_when_quiet(long quiet_ms) {
  quiet_ms_ = quiet_ms;
  last_byte_ = Clock::now();
}

long ListeningSource::time_left_ms() const {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const Clock::time_point now = Clock::now();
  long left = -1;
  if (limited_)
    left = std::max(0L, static_cast<long>(duration_cast<milliseconds>(deadline_ - now).count()));
  if (quiet_ms_ >= 0) {
    const long quiet_left = std::max(
        0L, quiet_ms_ - static_cast<long>(duration_cast<milliseconds>(now - last_byte_).count()));
    left = left < 0 ? quiet_left : std::min(left, quiet_left);
  }
  return left;
}

int ListeningSource::get() {
  if (why_ended_ != End::kNotYet) return -1;
  for (;;) {
    if (signal_came()) {
      why_ended_ = End::kSignal;
      return -1;
    }
    const long left = time_left_ms();
    if (left == 0) {
      why_ended_ = End::kTimeUp;
      return -1;
    }
    End why = End::kNotYet;
    const long n = read_within(block_, sizeof block_, left, &why);
    if (n > 0) {
      last_byte_ = Clock::now();
      next_ = block_;
      end_ = block_ + n;
      return *next_++;
    }
    if (n < 0) {
      why_ended_ = why;
      return -1;
    }
  }
}
