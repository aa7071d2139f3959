#ifndef Z88IE_TESTS_HARNESS_MENU_STEPS_H_
#define Z88IE_TESTS_HARNESS_MENU_STEPS_H_

#include <string>
#include <string_view>

#include "errors/error_codes.h"
#include "harness/session.h"

namespace z88test {

// Steps through the program's screens, failing the test (fatally, so check
// with ASSERT_NO_FATAL_FAILURE where it matters) when a screen does not come.

/// Types `key` once the program is reading one, so that it is neither echoed
/// nor taken as part of an edited line.
void press_key(Session& session, std::string_view key);

/// At the main menu, presses `key` and waits for the screen `prompt`.
void choose_from_menu(Session& session, std::string_view key, std::string_view prompt);

/// Waits for the error screen of `code` (with `message`, or the program's
/// own message for it), dismisses it with `key` and waits for the main menu.
void expect_error_then_menu(Session& session, int code, const char* message = nullptr,
                            std::string_view key = " ");

/// A test name for a case of typed `keys`: letters and digits as they are,
/// every other byte as 'x' and its code.
std::string key_test_name(std::string_view keys);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_MENU_STEPS_H_
