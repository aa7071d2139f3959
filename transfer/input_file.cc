#include "transfer/input_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_regular_file(int fd) {
  struct stat status;
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

FILE* open_input_file(const char* name) {
  // Looked at before the open too, so that a device is not even opened
  // (opening one may act on it, as a serial port raises its lines).
  struct stat status;
  if (stat(name, &status) != 0) return nullptr;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : 0;
    return nullptr;
  }
  // Without blocking, in case the name has become a FIFO since: the open
  // then returns at once, and the check of what was opened refuses it. A
  // regular file does not heed the flag, so it may stay.
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (!is_regular_file(fd)) {
    close(fd);
    errno = 0;
    return nullptr;
  }
  FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    const int saved_errno = errno;
    close(fd);
    errno = saved_errno;
  }
  return file;
}
