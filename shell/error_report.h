#ifndef Z88IE_SHELL_ERROR_REPORT_H_
#define Z88IE_SHELL_ERROR_REPORT_H_

#include <string>
#include <string_view>

#include "shell/error_codes.h"

/// The one error screen, showing the codes named in shell/error_codes.h.

/// Reports a failure through the current reporter, the error screen unless
/// a tool has set another. Returns 0.
int report_error(int code);

/// Reports a failure with why it happened: the system's reason as strerror
/// gives it ("No such file or directory"), or what the line did ("the line
/// ended"). The error screen shows it on a status line under itself, after
/// the name of the error's subject when there is one. Returns 0.
int report_error(int code, std::string_view reason);

/// The host file the running operation works on, which the details of its
/// errors name; empty for none. The menu empties it before each operation.
void set_error_subject(std::string_view name);

/// The details of the error being reported ("nosuch.txt: No such file or
/// directory"), for the reporter to show; empty when there are none.
const std::string& error_detail();

/// Clears the screen, shows "VARKEL - Error number <code>", the code's
/// message if it has one, and a prompt, then the details on the status
/// line, and waits for a key, which is discarded. No status line is shown
/// under the menu after it. The reporter the program uses.
void show_error_screen(int code);

/// What report_error hands a code to.
using ErrorReporter = void (*)(int code);

/// Makes `reporter` the one report_error calls and returns the one it
/// replaces. The program never calls it; a tool without a screen (z88batch)
/// uses it to send the codes the shared code reports elsewhere.
ErrorReporter set_error_reporter(ErrorReporter reporter);

/// A byte for an error's details: "'Q'" when printable, else "byte 0x1B";
/// "the end" for -1.
std::string shown_byte(int byte);

/// The message of `code`, or nullptr for a code outside the table.
const char* error_message(int code);

#endif  // Z88IE_SHELL_ERROR_REPORT_H_
