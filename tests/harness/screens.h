#ifndef Z88IE_TESTS_HARNESS_SCREENS_H_
#define Z88IE_TESTS_HARNESS_SCREENS_H_

#include <string>

#include "shell/error_codes.h"

namespace z88test {

/// What the program writes to clear a terminal: a form feed, then the cursor
/// home and the erase.
inline constexpr const char* kClear = "\f\x1b[H\x1b[2J";

/// The error screen of `code` as it stands after the clear: with `message`,
/// or with the program's own message for the code when none is given.
std::string error_screen(int code, const char* message = nullptr);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_SCREENS_H_
