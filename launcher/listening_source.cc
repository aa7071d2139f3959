#include "launcher/listening_source.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "platform/wait.h"
#include "process/ending_signals.h"

ListeningSource::ListeningSource(int device_fd, int key_fd, long limit_ms,
                                 const sigset_t& waiting_mask)
    : device_fd_(device_fd),
      key_fd_(key_fd),
      deadline_(Clock::now() + std::chrono::milliseconds(limit_ms)),
      last_byte_(Clock::now()),
      waiting_mask_(waiting_mask) {}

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

bool ListeningSource::wait_for_bytes() {
  for (;;) {
    if (ending_signal() != 0) {
      why_ended_ = End::kSignal;
      return false;
    }
    const long left = time_left_ms();
    if (left == 0) {
      why_ended_ = End::kTimeUp;
      return false;
    }
    pollfd watched[2] = {{device_fd_, POLLIN, 0}, {key_fd_, POLLIN, 0}};
    timespec timeout = {left / 1000, (left % 1000) * 1000000L};
    const int ready = wait_for_entries(watched, key_fd_ >= 0 ? 2 : 1, left < 0 ? nullptr : &timeout,
                                       &waiting_mask_);
    if (ready < 0 && errno != EINTR) {
      why_ended_ = End::kDeviceFailed;
      return false;
    }
    if (ready <= 0) continue;
    if (watched[1].revents != 0) {
      char key;
      if (read(key_fd_, &key, 1) == 1) {
        why_ended_ = End::kKey;
        return false;
      }
      // The end of a script's input, or none at all: only the line counts.
      key_fd_ = -1;
    }
    if (watched[0].revents != 0) return true;
  }
}

int ListeningSource::get() {
  if (why_ended_ != End::kNotYet) return -1;
  for (;;) {
    if (!wait_for_bytes()) return -1;
    const ssize_t n = read(device_fd_, block_, sizeof block_);
    if (n > 0) {
      last_byte_ = Clock::now();
      next_ = block_;
      end_ = block_ + n;
      return *next_++;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    why_ended_ = End::kDeviceFailed;
    return -1;
  }
}
