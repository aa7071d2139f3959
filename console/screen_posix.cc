#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/program_end.h"
#include "console/screen.h"
#include "platform/wait.h"
#include "platform/write_stream.h"
#include "wait/wait.h"

namespace {

// How the screen's descriptor is kept from blocking.
enum class ScreenKind {
  kOwnDescriptor,  // opened anew, not blocking
  // A socket (a network relay's) cannot be opened a second time, but each
  // send can be asked not to block.
  kSocket,
  // A pipe that may not be opened a second time (another user's, as when
  // the program runs under sudo or su, or no /proc): it is written only
  // when it has room, no more than a pipe takes whole at once.
  kSharedPipe,
};

// The screen is the process's standard output, one for the whole run, and
// so is how it is written: the end of the program stops its waits through
// a plain end action.
struct Screen {
  // Whether a write that finds the screen full waits for it.
  bool waiting_allowed = true;
  // The stream over it that writes through the wait, once opened. stdout
  // itself is left alone: the C library need not let it be assigned.
  FILE* routed = nullptr;
  ScreenKind kind = ScreenKind::kOwnDescriptor;
};
Screen screen;

ssize_t write_without_blocking(int fd, const char* data, size_t size) {
  switch (screen.kind) {
    case ScreenKind::kOwnDescriptor:
      break;
    case ScreenKind::kSocket:
      return send_without_blocking(fd, data, size);
    case ScreenKind::kSharedPipe: {
      struct pollfd entry = {fd, POLLOUT, 0};
      const timespec at_once = {0, 0};
      if (wait_for_entries(&entry, 1, &at_once, nullptr) == 0) {
        errno = EAGAIN;
        return -1;
      }
      return write(fd, data, size < PIPE_BUF ? size : PIPE_BUF);
    }
  }
  return write(fd, data, size);
}

// Writes all of `size` bytes to the screen's descriptor (the cookie), or
// returns -1 when it fails or, at the end, cannot take them at once.
ssize_t write_screen(void* cookie, const char* data, size_t size) {
  const int fd = *static_cast<int*>(cookie);
  size_t written = 0;
  while (written < size) {
    const ssize_t n = write_without_blocking(fd, data + written, size - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN && screen.waiting_allowed) {
      wait_for_descriptor(fd, POLLOUT);
    } else {
      return -1;
    }
  }
  return static_cast<ssize_t>(size);
}

// A descriptor of standard output's own, not blocking: opened anew, so that
// the flag is not set on a description the shell shares. A socket, or a
// pipe that cannot be opened anew, is written in place without blocking.
int open_screen_without_blocking() {
  struct stat status;
  if (fstat(STDOUT_FILENO, &status) != 0) return -1;
  if (S_ISSOCK(status.st_mode)) {
    screen.kind = ScreenKind::kSocket;
    return STDOUT_FILENO;
  }
  if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode)) return -1;
  const int fd = reopen_descriptor(STDOUT_FILENO, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && S_ISFIFO(status.st_mode)) {
    screen.kind = ScreenKind::kSharedPipe;
    return STDOUT_FILENO;
  }
  return fd;
}

}  // namespace

FILE* screen_stream() { return screen.routed != nullptr ? screen.routed : stdout; }

void route_screen_through_wait() {
  static int screen_fd = open_screen_without_blocking();
  if (screen_fd < 0) return;
  FILE* routed = open_stream_over(&screen_fd, write_screen);
  if (routed == nullptr) return;
  // Buffered as the C library buffers standard output.
  setvbuf(routed, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
  screen.routed = routed;
  // Added first, so it runs last: the other end actions may still write.
  add_program_end_action(stop_waiting_for_screen);
}

void stop_waiting_for_screen() { screen.waiting_allowed = false; }

bool screen_takes_output_now(int fd) {
  struct pollfd entry = {fd, POLLOUT, 0};
  const timespec at_once = {0, 0};
  return wait_for_entries(&entry, 1, &at_once, nullptr) == 1 && (entry.revents & POLLOUT);
}

void erase_line_end(FILE* stream) { fputs("\x1b[K", stream); }
