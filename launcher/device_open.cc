#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "launcher/device.h"

const char* const kNoSuchDevice = "no such device";
const char* const kNotATerminal = "not a terminal";
const char* const kNoSerialPort = "no serial port behind the device (input/output error)";

namespace {

std::string open_failure(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return kNoSuchDevice;
    case EACCES:
    case EPERM:
      return "permission denied (add your user to the dialout group, then log in again)";
    case EBUSY:
      return kDeviceBusy;
    case EIO:
      return kNoSerialPort;
    case EISDIR:
      return kNotATerminal;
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
    // A serial port node whose UART is absent (/dev/ttyS1 on a machine with
    // one port) opens, but refuses every terminal call with EIO; a driver
    // with no port to start refuses the open itself with EIO.
    *reason = errno == EIO ? kNoSerialPort : kNotATerminal;
    close(fd);
    return -1;
  }
  // Non-blocking was only for the open, which would otherwise wait for
  // carrier; the program expects reads that wait for a byte.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
