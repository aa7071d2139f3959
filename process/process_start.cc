#include "process/process_start.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// Whether the process was started with its standard output closed: found
// once at start, before /dev/null takes its number, and the process's own.
bool output_closed = false;

bool is_closed(int fd) { return fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

void open_null_on(int fd, int flags) {
  if (!is_closed(fd)) return;
  const int null_fd = open("/dev/null", flags | O_NOCTTY);
  if (null_fd < 0 || null_fd == fd) return;
  dup2(null_fd, fd);
  close(null_fd);
}

}  // namespace

void start_process() {
  // In order: open() takes the lowest free number, so each lands on its own.
  open_null_on(STDIN_FILENO, O_RDONLY);
  output_closed = is_closed(STDOUT_FILENO);
  open_null_on(STDOUT_FILENO, O_WRONLY);
  open_null_on(STDERR_FILENO, O_WRONLY);
  signal(SIGXFSZ, SIG_IGN);
}

bool standard_output_was_closed() { return output_closed; }

void reserve_descriptor(int fd) { open_null_on(fd, O_RDONLY); }
