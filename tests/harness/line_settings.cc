#include "harness/line_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/pseudo_terminal.h"

namespace z88test {

termios found_settings() {
  int master, slave;
  if (!open_pseudo_terminal(&master, &slave)) abort();
  termios settings;
  tcgetattr(slave, &settings);
  close(master);
  close(slave);
  cfsetispeed(&settings, B2400);
  cfsetospeed(&settings, B2400);
  settings.c_cflag &= ~static_cast<tcflag_t>(CLOCAL);
  return settings;
}

namespace {

// The control characters POSIX names. The other slots of c_cc are the
// system's own, and some C libraries leave them unset, so two reads of the
// same settings need not agree on them.
struct ControlCharacter {
  const char* name;
  int slot;
};
constexpr ControlCharacter kControlCharacters[] = {
    {"VEOF", VEOF},   {"VEOL", VEOL},   {"VERASE", VERASE}, {"VINTR", VINTR},
    {"VKILL", VKILL}, {"VMIN", VMIN},   {"VQUIT", VQUIT},   {"VSTART", VSTART},
    {"VSTOP", VSTOP}, {"VSUSP", VSUSP}, {"VTIME", VTIME},
};

}  // namespace

void expect_same_settings(const termios& now, const termios& before) {
  EXPECT_EQ(now.c_iflag, before.c_iflag);
  EXPECT_EQ(now.c_oflag, before.c_oflag);
  EXPECT_EQ(now.c_cflag, before.c_cflag);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  EXPECT_EQ(cfgetispeed(&now), cfgetispeed(&before));
  EXPECT_EQ(cfgetospeed(&now), cfgetospeed(&before));
  for (const ControlCharacter& character : kControlCharacters) {
    EXPECT_EQ(now.c_cc[character.slot], before.c_cc[character.slot]) << character.name;
  }
}

}  // namespace z88test
