#ifndef Z88IE_CONSOLE_STATUS_LINE_H_
#define Z88IE_CONSOLE_STATUS_LINE_H_

#include <string>
#include <string_view>
#include <vector>

/// The status line: one line under the screen's last text that says what
/// is happening (a transfer's progress, a countdown, the last transfer, an
/// error's details). It is drawn in place, as a CR, the text and ESC [K with
/// no line end, so that the next one replaces it and the screen's own text
/// stays as it is. Only a terminal gets it: when standard output is a pipe
/// or a file, nothing is written, so scripts see the screens alone. A
/// command draws them on standard error instead (see below).

/// Whether the status lines' terminal is one, so that they are drawn.
bool status_lines_shown();

/// Draws the status lines on standard error from now on, when it is a
/// terminal, for a command that keeps standard output for its result.
void draw_status_lines_on_standard_error();

/// A status line's text in the forms it may take, the fullest first: the
/// first that fits the terminal's width, counted in the terminal's columns,
/// is drawn, else the last one cut to fit. A line that wrapped could not be
/// drawn again in place.
using StatusForms = std::vector<std::string>;

/// Draws the status line. Bytes that could act on the terminal or that it
/// would not show (control bytes, bytes of no valid UTF-8 character or of an
/// invisible format character such as a bidirectional control) show as '?'.
void show_status_line(const StatusForms& forms);

/// Rubs out the status line and leaves the cursor at its start, so that a
/// screen that goes on below the text over it (a listing after an error
/// screen's key) starts on a line of its own, not after the status text.
void erase_status_line();

/// The screen has been cleared, and the status line with it. A status line
/// that still stands when a signal ends the program is rubbed out, so that
/// the shell's prompt starts at the beginning of its line.
void forget_status_line();

/// Draws the status line only when the screen takes output now, and says whether it did:
/// a transfer's progress must never wait for a terminal stopped with Ctrl-S.
bool show_status_line_if_room(const StatusForms& forms);

/// The text show_status_line would draw for `forms` on a terminal of
/// `columns` columns (without the CR and ESC [K).
std::string fitted_status_text(const StatusForms& forms, int columns);

/// `count` with its thousands grouped by commas: 84,120.
std::string grouped(long long count);

/// `count` and "byte" or "bytes": "1 byte", "84,120 bytes".
std::string bytes_text(long long count);

/// `count` and "file" or "files": "1 file", "7 files".
std::string files_text(long long count);

/// A duration of whole seconds as "45 s", "2 min 5 s" or "1 h 20 min".
std::string duration_text(long long seconds);

/// `name` shortened to at most `longest` columns of the terminal by leaving
/// out its middle ("a-very-lo...name.txt"), for forms that must be short.
std::string shortened(std::string_view name, size_t longest);

// What the menu shows under itself.

/// The menu's status line from now on: the last transfer, or the line.
void set_menu_status(const StatusForms& forms);

/// The menu's status line as it stands.
const StatusForms& current_menu_status();

/// No status line under the menu, as after an error screen.
void clear_menu_status();

/// Draws the menu's status line, if it has one.
void show_menu_status();

#endif  // Z88IE_CONSOLE_STATUS_LINE_H_
