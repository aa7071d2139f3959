/*
 * Splits standard input into lines, keeping in pending_ whatever a read brought beyond the current
 * one. Lines already held are handed out before any wait, so several pasted together come back one
 * per call.
 */
#include "sim/typed_lines.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "sim/signals.h"

namespace z88sim {

TypedLines::Result TypedLines::next(std::string& line) {
  for (;;) {
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return Result::kLine;
    }
    // Input ending after "ab\nq" gives "ab", then "q", then kEnded.
    if (ended_) {
      if (pending_.empty()) return Result::kEnded;
      line = std::move(pending_);
      pending_.clear();
      return Result::kLine;
    }
    if (wait_for(STDIN_FILENO, POLLIN) == WaitResult::kInterrupted) return Result::kInterrupted;
    char chunk[4096];
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n > 0) {
      pending_.append(chunk, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      ended_ = true;
    }
  }
}

}  // namespace z88sim
