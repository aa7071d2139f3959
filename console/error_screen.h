#ifndef Z88IE_CONSOLE_ERROR_SCREEN_H_
#define Z88IE_CONSOLE_ERROR_SCREEN_H_

/// The one error screen, showing the codes named in errors/error_codes.h.

/// Clears the screen, shows "VARKEL - Error number <code>", the code's
/// message if it has one, and a prompt, then the error's details on the
/// status line (on a terminal), and waits for a key, which is discarded. No
/// status line is shown under the menu after it. The reporter z88ie sets at
/// start (see errors/error_report.h).
void show_error_screen(int code);

#endif  // Z88IE_CONSOLE_ERROR_SCREEN_H_
