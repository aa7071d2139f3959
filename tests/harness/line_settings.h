#ifndef Z88IE_TESTS_HARNESS_LINE_SETTINGS_H_
#define Z88IE_TESTS_HARNESS_LINE_SETTINGS_H_

#include <termios.h>

namespace z88test {

/// A device as a serial port is found before anything has set it up: a
/// fresh terminal's cooked settings, at a speed the launcher does not use.
termios found_settings();

/// Expects `now` to be `before` in every flag, speed and control character
/// that POSIX names.
void expect_same_settings(const termios& now, const termios& before);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_LINE_SETTINGS_H_
