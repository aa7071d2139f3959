#include "link/serial_link.h"
#include "z88/byte_escape.h"

// The same on every system: the escape goes out byte by byte, through
// whichever line the system has.
int send_escaped_byte(int byte) {
  unsigned char sequence[kEscapedByteLength];
  escape_byte(byte, sequence);
  for (unsigned char b : sequence) {
    if (link_put(b) < 0) return -1;
  }
  return 0;
}
