#include <errno.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>

#include "launcher/device.h"

const char kDeviceBusy[] = "busy (another program holds the port)";

std::string lock_device(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? kDeviceBusy : strerror(errno);
  }
  if (ioctl(fd, TIOCEXCL) != 0) return strerror(errno);
  return "";
}

bool held_by_another(int fd) {
  // The exclusive mode refuses the open to all but root, who gets this far.
  int exclusive = 0;
  if (ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  flock(fd, LOCK_UN);
  return false;
}

void unlock_device(int fd) { ioctl(fd, TIOCNXCL); }
