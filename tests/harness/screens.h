#ifndef Z88IE_TESTS_HARNESS_SCREENS_H_
#define Z88IE_TESTS_HARNESS_SCREENS_H_

#include <string>
#include <string_view>
#include <vector>

#include "errors/error_codes.h"

namespace z88test {

/// What the program writes to clear a terminal: a form feed, then the cursor
/// home and the erase.
inline constexpr const char* kClear = "\f\x1b[H\x1b[2J";

/// The error screen of `code` as it stands after the clear: with `message`,
/// or with the program's own message for the code when none is given.
std::string error_screen(int code, const char* message = nullptr);

/// Console output with every status line (a CR, its text, ESC [K) taken
/// out: the screens as they were before status lines existed.
std::string without_status_lines(std::string_view output);

/// The texts of the status lines in console output, in the order drawn.
std::vector<std::string> status_lines(std::string_view output);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_SCREENS_H_
