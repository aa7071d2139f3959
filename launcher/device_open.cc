#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "launcher/device.h"

namespace {

std::string open_failure(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return "no such device";
    case EACCES:
    case EPERM:
      return "permission denied (add your user to the dialout group, then log in again)";
    case EBUSY:
      return kDeviceBusy;
    case EISDIR:
      return "not a terminal";
    default:
      return strerror(error);
  }
}

}  // namespace

int open_device(const std::string& path, std::string* reason) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *reason = open_failure(errno);
    return -1;
  }
  if (!isatty(fd)) {
    close(fd);
    *reason = "not a terminal";
    return -1;
  }
  // Non-blocking was only for the open, which would otherwise wait for
  // carrier; the program expects reads that wait for a byte.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
