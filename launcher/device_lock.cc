#include <errno.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>

#include "launcher/device.h"

const char* const kDeviceBusy = "busy (another program holds the port)";

std::string lock_device(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? kDeviceBusy : strerror(errno);
  }
  if (ioctl(fd, TIOCEXCL) != 0) return strerror(errno);
  return "";
}

void unlock_device(int fd) { ioctl(fd, TIOCNXCL); }
