#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/screen.h"
#include "shell/wait.h"

namespace {

bool waiting_allowed = true;

// Standard output is a socket (a network relay's): it cannot be opened a
// second time, but each send can be asked not to block.
bool screen_is_socket = false;

ssize_t write_without_blocking(int fd, const char* data, size_t size) {
  if (screen_is_socket) return send(fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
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
    } else if (n < 0 && errno == EAGAIN && waiting_allowed) {
      wait_for_descriptor(fd, POLLOUT);
    } else {
      return -1;
    }
  }
  return static_cast<ssize_t>(size);
}

// A descriptor of standard output's own, not blocking: opened anew, so that
// the flag is not set on a description the shell shares. A socket is
// written in place, each send without blocking.
int open_screen_without_blocking() {
  struct stat status;
  if (fstat(STDOUT_FILENO, &status) != 0) return -1;
  if (S_ISSOCK(status.st_mode)) {
    screen_is_socket = true;
    return STDOUT_FILENO;
  }
  if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode)) return -1;
  return open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

void route_screen_through_wait() {
  static int screen_fd = open_screen_without_blocking();
  if (screen_fd < 0) return;
  FILE* screen =
      fopencookie(&screen_fd, "w", cookie_io_functions_t{nullptr, write_screen, nullptr, nullptr});
  if (screen == nullptr) return;
  // Buffered as the C library buffers standard output.
  setvbuf(screen, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
  stdout = screen;
}

void stop_waiting_for_screen() { waiting_allowed = false; }
