#ifndef Z88IE_TESTS_HARNESS_TRANSFER_STEPS_H_
#define Z88IE_TESTS_HARNESS_TRANSFER_STEPS_H_

#include <map>
#include <string>
#include <string_view>

#include "harness/session.h"

namespace z88test {

/// ESC followed by `rest`.
std::string esc(std::string_view rest);

/// Data as the Z88's popdown sends them: 0x20-0x7E, CR, LF and TAB plain,
/// every other byte as ESC B and two upper-case hex digits.
std::string z88_data(std::string_view data);

/// One file as the Z88 sends it: ESC N name ESC F data ESC E.
std::string z88_file(std::string_view name, std::string_view data);

/// The error screen of `code`, with its message, as the program shows it.
std::string error_screen(int code);

using Files = std::map<std::string, std::string>;

/// Every entry of `directory` with its contents ("<not a file>" for others).
Files files_in(const std::string& directory);

/// From the main menu, starts the receive of `key` (A text, C binary) and
/// waits for its screen.
void start_receive(Session& z88ie, char key);

/// From the main menu, starts a batch capture into `name` and waits for
/// its screen.
void start_capture(Session& z88ie, const std::string& name);

/// From the main menu, starts a print capture and waits for its screen.
void start_print_capture(Session& z88ie);

/// Starts the operation of `key` from the main menu: A or C a receive, E a
/// print capture, F a batch capture into `file`.
void start_writing_operation(Session& z88ie, char key, const std::string& file);

/// Waits for the error screen of `code`, dismisses it with a key and waits
/// for the main menu.
void expect_error_then_menu(Session& z88ie, int code);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_TRANSFER_STEPS_H_
