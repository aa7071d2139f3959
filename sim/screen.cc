#include "sim/screen.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdarg.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "sim/signals.h"

namespace z88sim {

namespace {

/// One write() that never blocks, or -1 with errno set.
ssize_t write_without_blocking(int fd, std::string_view text) {
  // The descriptor's flags belong to the open terminal or pipe, shared with
  // the shell and any other program on it, so it is non-blocking only for
  // this one call, never while the simulator waits or is stopped.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return -1;
  const bool blocking = (flags & O_NONBLOCK) == 0;
  if (blocking) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const ssize_t n = write(fd, text.data(), text.size());
  const int cause = errno;
  if (blocking) fcntl(fd, F_SETFL, flags);
  errno = cause;
  return n;
}

void write_screen(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write_without_blocking(fd, text);
    if (n > 0) {
      text.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      if (wait_for(fd, POLLOUT) == WaitResult::kInterrupted) return;
    } else if (n == 0 || errno != EINTR) {
      return;  // a screen that is gone (a closed pipe...) is shown nothing
    }
  }
}

}  // namespace

void show(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int size = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (size > 0) {
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    text.pop_back();
    write_screen(STDOUT_FILENO, text);
  }
  va_end(again);
}

void show_failure(const std::string& message) {
  write_screen(STDERR_FILENO, "z88sim: " + message + "\n");
}

}  // namespace z88sim
