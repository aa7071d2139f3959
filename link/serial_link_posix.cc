#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <unistd.h>

#include "link/serial_link.h"
#include "shell/wait.h"

namespace {

int line_fd = kLineDescriptor;

// Bytes read from the device but not yet taken. Reading ahead costs nothing
// in order or loss: the buffer lives for the whole run, so whatever one
// operation leaves in it is the first thing the next one gets.
unsigned char read_ahead[64 * 1024];
ssize_t read_ahead_end = 0;
ssize_t read_ahead_next = 0;

bool refill() {
  fflush(stdout);
  for (;;) {
    ssize_t n = read(line_fd, read_ahead, sizeof read_ahead);
    if (n > 0) {
      read_ahead_next = 0;
      read_ahead_end = n;
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      wait_for_descriptor(line_fd, POLLIN);
      continue;
    }
    return false;  // end of file, a hung-up line, or no line at all
  }
}

}  // namespace

int link_get() {
  if (read_ahead_next == read_ahead_end) {
    // Wait here rather than inside read(), so that a signal ends the program
    // at once instead of leaving it stuck on a silent line.
    wait_for_descriptor(line_fd, POLLIN);
    if (!refill()) return -1;
  }
  return read_ahead[read_ahead_next++];
}

LinkWindow link_window() {
  if (read_ahead_next == read_ahead_end) {
    wait_for_descriptor(line_fd, POLLIN);
    if (!refill()) return {read_ahead, read_ahead};
  }
  return {read_ahead + read_ahead_next, read_ahead + read_ahead_end};
}

void link_take(size_t count) { read_ahead_next += static_cast<ssize_t>(count); }

int link_put(int byte) {
  unsigned char b = static_cast<unsigned char>(byte);
  for (;;) {
    ssize_t n = write(line_fd, &b, 1);
    if (n == 1) return b;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      wait_for_descriptor(line_fd, POLLOUT);
      continue;
    }
    return -1;
  }
}

void link_use_descriptor(int fd) {
  line_fd = fd;
  read_ahead_next = read_ahead_end = 0;
}
