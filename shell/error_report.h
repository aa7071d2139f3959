#ifndef Z88IE_SHELL_ERROR_REPORT_H_
#define Z88IE_SHELL_ERROR_REPORT_H_

/// The one error screen. Codes are grouped in hundreds by the kind of
/// failure: 100s the batch file, 200s the stream's structure, 300s the batch
/// send, 400s a single file on the host, 500s a single-file receive from the
/// Z88, 600s the print capture.

/// Clears the screen, shows "VARKEL - Error number <code>", the code's
/// message if it has one, and a prompt, then waits for a key, which is
/// discarded. Returns 0.
int report_error(int code);

/// The message of `code`, or nullptr for a code outside the table.
const char* error_message(int code);

#endif  // Z88IE_SHELL_ERROR_REPORT_H_
