#ifndef Z88IE_SHELL_ERROR_REPORT_H_
#define Z88IE_SHELL_ERROR_REPORT_H_

#include "shell/error_codes.h"

/// The one error screen, showing the codes named in shell/error_codes.h.

/// Reports a failure through the current reporter, the error screen unless
/// a tool has set another. Returns 0.
int report_error(int code);

/// Clears the screen, shows "VARKEL - Error number <code>", the code's
/// message if it has one, and a prompt, then waits for a key, which is
/// discarded. The reporter the program uses.
void show_error_screen(int code);

/// What report_error hands a code to.
using ErrorReporter = void (*)(int code);

/// Makes `reporter` the one report_error calls and returns the one it
/// replaces. The program never calls it; a tool without a screen (z88batch)
/// uses it to send the codes the shared code reports elsewhere.
ErrorReporter set_error_reporter(ErrorReporter reporter);

/// The message of `code`, or nullptr for a code outside the table.
const char* error_message(int code);

#endif  // Z88IE_SHELL_ERROR_REPORT_H_
