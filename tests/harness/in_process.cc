#include "harness/in_process.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

#include "console/console.h"
#include "link/serial_link.h"
#include "platform/pseudo_terminal.h"
#include "shell/options.h"

namespace z88test {

PipeKeyboard::PipeKeyboard() {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  read_end_ = ends[0];
  write_end_ = ends[1];
  console_use_input(read_end_);
}

PipeKeyboard::PipeKeyboard(std::string_view keys) : PipeKeyboard() {
  type(keys);
  end_input();
}

PipeKeyboard::~PipeKeyboard() {
  console_use_input(STDIN_FILENO);
  end_input();
  close(read_end_);
}

void PipeKeyboard::type(std::string_view keys) {
  EXPECT_EQ(write(write_end_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

void PipeKeyboard::end_input() {
  if (write_end_ >= 0) close(write_end_);
  write_end_ = -1;
}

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

InProcessSettings::InProcessSettings(PauseFunction pause)
    : previous_pause_(set_pause_function(pause)) {}

InProcessSettings::~InProcessSettings() { set_pause_function(previous_pause_); }

}  // namespace z88test
