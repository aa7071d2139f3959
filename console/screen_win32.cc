#include <io.h>
#include <stdio.h>
#include <windows.h>

#include "console/program_end.h"
#include "console/screen.h"

// The Windows console takes its output at once: the screen is standard
// output as it is. Names are written in UTF-8 on every system, so the
// console is set, for the program's time, to read its output as UTF-8, and
// put back as it was however the program ends. A console need not act on a
// terminal's sequences (wine's does not, nor Windows' before 10), so the
// screen is cleared and a line rubbed out through the console's own calls.

namespace {

// The console's settings as found, put back at the end. One for the
// process, as its console is.
struct ConsoleSettings {
  HANDLE output = INVALID_HANDLE_VALUE;
  UINT code_page = 0;
  bool changed = false;
};
ConsoleSettings found;

void put_console_back() {
  if (!found.changed) return;
  fflush(stdout);
  SetConsoleOutputCP(found.code_page);
  found.changed = false;
}

}  // namespace

FILE* screen_stream() { return stdout; }

void route_screen_through_wait() {
  const HANDLE output = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout)));
  DWORD mode = 0;
  if (!GetConsoleMode(output, &mode)) return;
  found = {output, GetConsoleOutputCP(), true};
  add_program_end_action(put_console_back);
  SetConsoleOutputCP(CP_UTF8);
}

void stop_waiting_for_screen() {}

void erase_line_end(FILE* stream) {
  const HANDLE output = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  CONSOLE_SCREEN_BUFFER_INFO screen;
  fflush(stream);
  if (!GetConsoleScreenBufferInfo(output, &screen)) {
    fputs("\x1b[K", stream);
    return;
  }
  const DWORD rest = static_cast<DWORD>(screen.dwSize.X - screen.dwCursorPosition.X);
  DWORD done = 0;
  FillConsoleOutputCharacterW(output, L' ', rest, screen.dwCursorPosition, &done);
  FillConsoleOutputAttribute(output, screen.wAttributes, rest, screen.dwCursorPosition, &done);
}

bool screen_takes_output_now(int) { return true; }
