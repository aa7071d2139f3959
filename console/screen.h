#ifndef Z88IE_CONSOLE_SCREEN_H_
#define Z88IE_CONSOLE_SCREEN_H_

/// Where the screen's text goes. Standard output may stop taking bytes (a
/// terminal stopped with Ctrl-S, a pipe nobody reads); a plain write would
/// then hold the program with the terminating signals blocked, beyond the
/// reach of Ctrl-C. So the screen is written through the program's one wait.

#include <stdio.h>

/// The stream the screen is written to: standard output until
/// route_screen_through_wait, then the stream it opened over standard output.
FILE* screen_stream();

/// Opens a stream that writes the screen without blocking, waiting for room
/// in wait_for_descriptor, and makes it screen_stream(). Call once at start,
/// before anything is written. A regular file (which never holds a write for
/// long) and a terminal that cannot be opened a second time are written
/// through standard output as they are.
void route_screen_through_wait();

/// From now on the screen is written without waiting: what it cannot take
/// at once is dropped. For the program's end, which must not hang on it.
void stop_waiting_for_screen();

/// Rubs out the rest of the line the cursor is on, the cursor staying, on
/// the terminal `stream` writes to. A terminal is sent ESC [ K; the Windows
/// console, which may not act on it, is rubbed out through its own calls.
void erase_line_end(FILE* stream);

/// Whether the screen (or the terminal on `fd`) takes output now, without
/// waiting: false while a terminal is stopped (Ctrl-S) and its queue is full.
bool screen_takes_output_now(int fd = 1);

#endif  // Z88IE_CONSOLE_SCREEN_H_
