#include "launcher/modem_lines.h"

#include <sys/ioctl.h>

ModemLines read_modem_lines(int fd) {
  ModemLines lines;
  int bits = 0;
  if (ioctl(fd, TIOCMGET, &bits) != 0) return lines;
  lines.present = true;
  lines.cts = bits & TIOCM_CTS;
  lines.dsr = bits & TIOCM_DSR;
  lines.dcd = bits & TIOCM_CAR;
  return lines;
}
