/*
 * Passes each serial port call straight to termios, flock or ioctl, with the lock and the
 * exclusive mode set and ended separately.
 */
#include <sys/file.h>
#include <sys/ioctl.h>

#include "platform/serial_port.h"

void make_raw(termios* settings) { cfmakeraw(settings); }

tcflag_t hardware_flow_control_flag() { return CRTSCTS; }

// The lock belongs to the open file, so closing its last descriptor also releases it.
bool lock_port(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; }

void unlock_port(int fd) { flock(fd, LOCK_UN); }

bool set_exclusive_use(int fd) { return ioctl(fd, TIOCEXCL) == 0; }

void end_exclusive_use(int fd) { ioctl(fd, TIOCNXCL); }

int exclusive_use(int fd) {
#if defined(TIOCGEXCL)
  int exclusive = 0;
  if (ioctl(fd, TIOCGEXCL, &exclusive) != 0) return -1;
  return exclusive != 0 ? 1 : 0;
#else
  (void)fd;
  return -1;
#endif
}
