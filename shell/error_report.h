#ifndef Z88IE_SHELL_ERROR_REPORT_H_
#define Z88IE_SHELL_ERROR_REPORT_H_

#include "shell/error_codes.h"

/// How the shared code (the decoder, the transfers, the catalog) reports a
/// failure by its code, named in shell/error_codes.h, without knowing where
/// the report goes: z88ie shows its error screen, z88batch writes a line to
/// standard error, the launcher and the tests do what they need. There is no
/// reporter until one is set, so no part below the program can draw a
/// screen that waits for a key by accident.

/// Reports a failure through the reporter set last. Returns 0. Without one
/// it is a fault of the program: it says so on standard error and aborts.
int report_error(int code);

/// What report_error hands a code to.
using ErrorReporter = void (*)(int code);

/// Makes `reporter` the one report_error calls and returns the one it
/// replaces (nullptr at first). Each program sets its own at start.
ErrorReporter set_error_reporter(ErrorReporter reporter);

/// The message of `code`, or nullptr for a code outside the table.
const char* error_message(int code);

#endif  // Z88IE_SHELL_ERROR_REPORT_H_
