// The in-process line, on a socket pair or a pseudo-terminal: for the
// systems that have them, where the link takes any descriptor.
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

#include "harness/in_process.h"
#include "link/serial_link.h"
#include "platform/pseudo_terminal.h"

namespace z88test {

InProcessLine::InProcessLine(Kind kind) {
  if (kind == Kind::kSocketPair) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
      throw std::runtime_error("socketpair failed");
    }
    z88_ = ends[0];
    host_ = ends[1];
  } else {
    if (!open_pseudo_terminal(&z88_, &host_)) {
      throw std::runtime_error("no pseudo-terminal to be had");
    }
    termios raw;
    tcgetattr(host_, &raw);
    cfmakeraw(&raw);
    tcsetattr(host_, TCSANOW, &raw);
  }
  link_use_descriptor(host_);
}

InProcessLine::~InProcessLine() {
  link_use_descriptor(kLineDescriptor);
  close_z88();
  close(host_);
}

void InProcessLine::close_z88() {
  if (z88_ >= 0) close(z88_);
  z88_ = -1;
}

}  // namespace z88test
