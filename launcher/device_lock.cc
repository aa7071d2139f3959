#include <errno.h>
#include <string.h>

#include "launcher/device.h"
#include "platform/serial_port.h"

const char kDeviceBusy[] = "busy (another program holds the port)";

std::string lock_device(int fd) {
  if (!lock_port(fd)) return errno == EWOULDBLOCK ? kDeviceBusy : strerror(errno);
  if (!set_exclusive_use(fd)) return strerror(errno);
  return "";
}

bool held_by_another(int fd) {
  // The exclusive mode refuses the open to all but root, who gets this far.
  if (exclusive_use(fd) == 1) return true;
  if (!lock_port(fd)) return errno == EWOULDBLOCK;
  unlock_port(fd);
  return false;
}

void unlock_device(int fd) { end_exclusive_use(fd); }
