#include <io.h>
#include <stdio.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "console/buffered_input.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/program_end.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/word_reader.h"
#include "wait/wait.h"

// The keyboard on Windows. From a console, keys come as the console's key
// events, read at once without Enter; a prompt's line is edited and echoed
// here, since the console's own line editing would take Esc (it clears the
// line) and hold the program where Ctrl-C cannot reach it. From a pipe or
// a file the keys are a script's, read from the stream as on the other
// systems.

namespace {

// What a key event gives that is no key of its own: Shift, Ctrl and the
// like pressed alone, or a key released.
constexpr int kNotAKey = -2;
// No key event is waiting.
constexpr int kNoKeyYet = -3;

long long read_input_block(unsigned char* into, size_t size);

// The keyboard is one for the process, as its console is.
struct Keyboard {
  // Standard input, or what a test puts there.
  int input_fd = 0;
  BufferedInput buffered_input{read_input_block};
  // What was typed at a prompt and not yet handed to the words' reader.
  std::string typed_line;
  size_t typed_line_next = 0;
  // Whether the next key read drops what was typed before it, during an
  // operation (see drop_keys_until_next_key_read).
  bool drop_at_next_key_read = false;
  // Whether the waits leave the keys alone (see console_ignore_keys).
  bool keys_ignored = false;
};
Keyboard keyboard;

HANDLE input_handle() { return reinterpret_cast<HANDLE>(_get_osfhandle(keyboard.input_fd)); }

bool input_is_console() {
  DWORD mode = 0;
  return GetConsoleMode(input_handle(), &mode) != 0;
}

// The code of a key pressed: its character, Enter as LF (as a terminal
// turns CR into LF), a key without a character as kKeyWithoutCharacter, a
// character beyond ASCII as one too (the menus bind none), or kNotAKey.
int key_code(const KEY_EVENT_RECORD& key) {
  if (!key.bKeyDown) return kNotAKey;
  switch (key.wVirtualKeyCode) {
    case VK_ESCAPE:
      return kEscapeKey;
    case VK_RETURN:
      return '\n';
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return kNotAKey;
    default:
      break;
  }
  const wchar_t character = key.uChar.UnicodeChar;
  if (character == 0 || character >= 0x80) return kKeyWithoutCharacter;
  return character;
}

// The next key event waiting in the console, without waiting for one: its
// record in `*record`. kNoKeyYet when none waits, -1 when the console
// fails, else 0.
int take_key_event(INPUT_RECORD* record) {
  for (;;) {
    DWORD count = 0;
    if (!GetNumberOfConsoleInputEvents(input_handle(), &count)) return -1;
    if (count == 0) return kNoKeyYet;
    DWORD taken = 0;
    if (!ReadConsoleInputW(input_handle(), record, 1, &taken) || taken == 0) return -1;
    if (record->EventType == KEY_EVENT && record->Event.KeyEvent.bKeyDown) return 0;
  }
}

// The next key pressed, waiting for it: its event in `*record`, or false
// when the console has failed.
bool next_key_event(INPUT_RECORD* record) {
  for (;;) {
    const int taken = take_key_event(record);
    if (taken == 0) return true;
    if (taken < 0 && taken != kNoKeyYet) return false;
    wait_for_descriptor_or_input(-1, 0, keyboard.input_fd, -1);
  }
}

// The next key of the console (see wait_key), or -1 when it has failed.
int read_console_key() {
  if (keyboard.drop_at_next_key_read) {
    keyboard.drop_at_next_key_read = false;
    FlushConsoleInputBuffer(input_handle());
  }
  fflush(screen_stream());
  for (INPUT_RECORD record;;) {
    if (!next_key_event(&record)) return -1;
    const int key = key_code(record.Event.KeyEvent);
    if (key != kNotAKey) return key;
  }
}

void echo(const std::string& text) {
  fputs(text.c_str(), screen_stream());
  fflush(screen_stream());
}

// The bytes of the last character of `line`, a UTF-8 one whole.
size_t last_character_size(const std::string& line) {
  size_t size = 1;
  while (size < line.size() &&
         (static_cast<unsigned char>(line[line.size() - size]) & 0xC0) == 0x80) {
    ++size;
  }
  return size;
}

std::string utf8_of(unsigned code) {
  std::string bytes;
  if (code < 0x80) {
    bytes += static_cast<char>(code);
  } else if (code < 0x800) {
    bytes += static_cast<char>(0xC0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (code >> 18));
    bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  }
  return bytes;
}

// One line typed at the console, echoed as a terminal echoes it: Backspace
// takes back a character, Esc shows as ^[ and stays in the line (Esc, then
// Enter, leaves a prompt), Enter ends it. Ctrl-Z at the start of a line
// ends the input, as it does for a Windows program reading a console.
// False when the input has ended.
bool read_console_line(std::string* line) {
  line->clear();
  fflush(screen_stream());
  wchar_t high_surrogate = 0;
  for (INPUT_RECORD record;;) {
    if (!next_key_event(&record)) return false;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const wchar_t character = key.uChar.UnicodeChar;
    if (key.wVirtualKeyCode == VK_RETURN) {
      echo("\n");
      *line += '\n';
      return true;
    }
    if (key.wVirtualKeyCode == VK_ESCAPE) {
      echo("^[");
      *line += '\x1b';
    } else if (key.wVirtualKeyCode == VK_BACK || character == L'\b') {
      if (line->empty()) continue;
      const bool escape = line->back() == '\x1b';
      line->resize(line->size() - last_character_size(*line));
      echo(escape ? "\b\b  \b\b" : "\b \b");
    } else if (character == 0x1A && line->empty()) {
      return false;
    } else if (character >= 0xD800 && character < 0xDC00) {
      high_surrogate = character;
    } else if (character >= 0xDC00 && character < 0xE000) {
      if (high_surrogate == 0) continue;
      const unsigned code = 0x10000 + ((high_surrogate - 0xD800u) << 10) + (character - 0xDC00u);
      high_surrogate = 0;
      *line += utf8_of(code);
      echo(utf8_of(code));
    } else if (character >= 0x20 && character != 0x7F) {
      *line += utf8_of(character);
      echo(utf8_of(character));
    }
  }
}

// The words' input: from a console, its lines typed one at a time; else
// the stream's bytes.
long long read_input_block(unsigned char* into, size_t size) {
  fflush(screen_stream());
  if (!input_is_console()) return _read(keyboard.input_fd, into, static_cast<unsigned>(size));
  if (keyboard.typed_line_next == keyboard.typed_line.size()) {
    keyboard.typed_line_next = 0;
    if (!read_console_line(&keyboard.typed_line)) {
      keyboard.typed_line.clear();
      return 0;
    }
  }
  const size_t count = std::min(size, keyboard.typed_line.size() - keyboard.typed_line_next);
  keyboard.typed_line.copy(reinterpret_cast<char*>(into), count, keyboard.typed_line_next);
  keyboard.typed_line_next += count;
  return static_cast<long long>(count);
}

[[noreturn]] void end_of_input() {
  clear_screen();
  end_program(0);
}

}  // namespace

void clear_screen() {
  forget_status_line();
  // A console would show a form feed as a character of its own: it is
  // cleared as a whole, the cursor at its top.
  const HANDLE output = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(screen_stream())));
  CONSOLE_SCREEN_BUFFER_INFO screen;
  fflush(screen_stream());
  if (!GetConsoleScreenBufferInfo(output, &screen)) {
    fputc('\f', screen_stream());
    return;
  }
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
  DWORD done = 0;
  FillConsoleOutputCharacterW(output, L' ', cells, COORD{0, 0}, &done);
  FillConsoleOutputAttribute(output, screen.wAttributes, cells, COORD{0, 0}, &done);
  SetConsoleCursorPosition(output, COORD{0, 0});
}

int wait_key() {
  fflush(screen_stream());
  int key;
  if (input_is_console()) {
    key = read_console_key();
  } else {
    // A script's keys share one stream with its words, so none is lost.
    key = keyboard.buffered_input.peek();
    if (key >= 0) keyboard.buffered_input.advance();
  }
  if (key < 0) end_of_input();
  return key;
}

bool keys_from_terminal() { return !keyboard.keys_ignored && input_is_console(); }

void console_ignore_keys() { keyboard.keys_ignored = true; }

WaitKey wait_watching_keys(int fd, short events, int timeout_ms, bool enter_ends) {
  fflush(screen_stream());
  const bool watching = keys_from_terminal();
  drop_keys_until_next_key_read();
  const long long start = monotonic_ms();
  WaitKey ended_by = WaitKey::kNone;
  // A console that has failed is watched no more: the rest of the wait is
  // for the descriptor and the time alone.
  for (bool keys = watching; ended_by == WaitKey::kNone;) {
    long long left = timeout_ms;
    if (timeout_ms >= 0) left = std::max(0LL, timeout_ms - (monotonic_ms() - start));
    if (wait_for_descriptor_or_input(fd, events, keys ? keyboard.input_fd : -1,
                                     static_cast<int>(left)) != WaitEnd::kInput) {
      break;
    }
    for (INPUT_RECORD record; ended_by == WaitKey::kNone;) {
      const int taken = take_key_event(&record);
      if (taken == kNoKeyYet) break;
      if (taken < 0) {
        keys = false;
        break;
      }
      const int key = key_code(record.Event.KeyEvent);
      if (key == kEscapeKey) ended_by = WaitKey::kEscape;
      if (enter_ends && key == '\n') ended_by = WaitKey::kEnter;
    }
  }
  return ended_by;
}

void drop_keys_until_next_key_read() { keyboard.drop_at_next_key_read = keys_from_terminal(); }

bool read_word(char (&buffer)[kWordBufferSize]) {
  fflush(screen_stream());
  bool cut = false;
  if (!read_word_from(keyboard.buffered_input, buffer, &cut)) end_of_input();
  return !cut;
}

// The console's keys are read as events, which change none of its modes.
void console_restore_terminal() {}

void console_suspend() {}

void console_resume() {}

void console_use_input(int fd) {
  keyboard.input_fd = fd;
  keyboard.buffered_input.forget();
  keyboard.typed_line.clear();
  keyboard.typed_line_next = 0;
}
