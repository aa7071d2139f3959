#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include "console/buffered_input.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/program_end.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/word_reader.h"
#include "process/key_mode.h"
#include "wait/wait.h"

namespace {

// How long the rest of a key sequence may take to follow its ESC. Terminals
// send a sequence in one write, so anything later is a key of its own.
constexpr int kSequenceGapMs = 50;

// Reads at most `size` bytes from the input, waiting for them. Returns the
// count, or 0 when input has ended or failed.
ssize_t read_input(unsigned char* into, size_t size);
long long read_input_block(unsigned char* into, size_t size) { return read_input(into, size); }

// How the program has the terminal: as the user had it (for the prompts,
// which the terminal echoes and edits); quiet, without echo, from the start
// of an operation's waits until the next key read or prompt, so that nothing
// typed during a transfer shows over its screen; in the key mode for a key
// read and a wait that watches keys.
enum class TerminalMode { kAsFound, kQuiet, kKeys };

// The keyboard is one for the process, and so is its terminal: the
// settings it had are put back by a plain end action however the program
// ends, and on a stop for Ctrl-Z.
struct Terminal {
  // Standard input, or what a test puts there.
  int input_fd = STDIN_FILENO;
  BufferedInput buffered_input{read_input_block};
  // The terminal's settings before the program changed them, whether they
  // are changed now, and the mode the program wants. The mode may be
  // suspended by Ctrl-Z: the settings are put back for the stop and set
  // again when the program continues.
  termios saved_settings = {};
  bool settings_changed = false;
  TerminalMode wanted_mode = TerminalMode::kAsFound;
  // Whether the next key read drops what was typed before it, during an
  // operation (see drop_keys_until_next_key_read).
  bool drop_at_next_key_read = false;
  // Whether the waits leave the keys alone (see console_ignore_keys).
  bool keys_ignored = false;
};
Terminal terminal;

ssize_t read_input(unsigned char* into, size_t size) {
  fflush(screen_stream());
  for (;;) {
    wait_for_descriptor(terminal.input_fd, POLLIN);
    ssize_t n = read(terminal.input_fd, into, size);
    if (n > 0) return n;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return 0;
  }
}

// The terminal itself, byte by byte, for key presses.
class TerminalKeyBytes : public KeyBytes {
 public:
  int next() override {
    unsigned char b;
    return read_input(&b, 1) == 1 ? b : -1;
  }
  bool follows_at_once() override {
    return wait_for_descriptor_within(terminal.input_fd, POLLIN, kSequenceGapMs);
  }
};

// The user's settings without echo. Lines are still gathered as the
// terminal does, to be dropped by the next key read, so that only a key read
// or a wait for keys finds the terminal handing over each key.
termios quiet_mode_of(termios settings) {
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  return settings;
}

void apply_wanted_mode() {
  if (terminal.wanted_mode == TerminalMode::kAsFound) {
    console_restore_terminal();
    return;
  }
  // However the program ends from here on, the terminal is put back.
  add_program_end_action(console_restore_terminal);
  if (!terminal.settings_changed) tcgetattr(terminal.input_fd, &terminal.saved_settings);
  // Signals stay on, so Ctrl-C still ends the program during a key read.
  const termios settings = terminal.wanted_mode == TerminalMode::kKeys
                               ? key_mode_of(terminal.saved_settings)
                               : quiet_mode_of(terminal.saved_settings);
  terminal.settings_changed = true;
  tcsetattr(terminal.input_fd, TCSANOW, &settings);
}

void use_mode(TerminalMode mode) {
  terminal.wanted_mode = mode;
  apply_wanted_mode();
}

[[noreturn]] void end_of_input() {
  clear_screen();
  end_program(0);
}

int read_key_from_terminal() {
  if (terminal.drop_at_next_key_read) {
    terminal.drop_at_next_key_read = false;
    tcflush(terminal.input_fd, TCIFLUSH);
  }
  use_mode(TerminalMode::kKeys);
  TerminalKeyBytes bytes;
  int key = decode_key(bytes);
  use_mode(TerminalMode::kAsFound);
  return key;
}

}  // namespace

void clear_screen() {
  static const bool on_terminal = isatty(STDOUT_FILENO);
  fputc('\f', screen_stream());
  if (on_terminal) fputs("\x1b[H\x1b[2J", screen_stream());
  forget_status_line();
}

int wait_key() {
  fflush(screen_stream());
  int key;
  if (isatty(terminal.input_fd)) {
    key = read_key_from_terminal();
  } else {
    // A script's keys share one stream with its words, so none is lost.
    key = terminal.buffered_input.peek();
    if (key >= 0) terminal.buffered_input.advance();
  }
  if (key < 0) end_of_input();
  return key;
}

bool keys_from_terminal() { return !terminal.keys_ignored && isatty(terminal.input_fd); }

void console_ignore_keys() { terminal.keys_ignored = true; }

WaitKey wait_watching_keys(int fd, short events, int timeout_ms, bool enter_ends) {
  fflush(screen_stream());
  const bool watching = keys_from_terminal();
  drop_keys_until_next_key_read();
  if (watching) use_mode(TerminalMode::kKeys);
  const long long start = monotonic_ms();
  WaitKey ended_by = WaitKey::kNone;
  // Keys that have ended (a terminal hung up) are watched no more: the
  // rest of the wait is for the descriptor and the time alone.
  for (bool keys = watching; ended_by == WaitKey::kNone;) {
    long long left = timeout_ms;
    if (timeout_ms >= 0) left = std::max(0LL, timeout_ms - (monotonic_ms() - start));
    if (wait_for_descriptor_or_input(fd, events, keys ? terminal.input_fd : -1,
                                     static_cast<int>(left)) != WaitEnd::kInput) {
      break;
    }
    TerminalKeyBytes bytes;
    const int key = decode_key(bytes);
    if (key == kEscapeKey) ended_by = WaitKey::kEscape;
    // Enter comes as LF, as the terminal turns CR into LF on input.
    if (enter_ends && (key == '\n' || key == '\r')) ended_by = WaitKey::kEnter;
    if (key < 0) keys = false;
  }
  // The transfer or send that follows keeps the keys quiet.
  if (watching) use_mode(TerminalMode::kQuiet);
  return ended_by;
}

void drop_keys_until_next_key_read() {
  terminal.drop_at_next_key_read = keys_from_terminal();
  if (terminal.drop_at_next_key_read && terminal.wanted_mode == TerminalMode::kAsFound) {
    use_mode(TerminalMode::kQuiet);
  }
}

bool read_word(char (&buffer)[kWordBufferSize]) {
  fflush(screen_stream());
  // A prompt is typed with the terminal's own echo and line editing.
  if (terminal.wanted_mode != TerminalMode::kAsFound) use_mode(TerminalMode::kAsFound);
  bool cut = false;
  if (!read_word_from(terminal.buffered_input, buffer, &cut)) end_of_input();
  return !cut;
}

void console_restore_terminal() {
  if (!terminal.settings_changed) return;
  tcsetattr(terminal.input_fd, TCSANOW, &terminal.saved_settings);
  terminal.settings_changed = false;
}

void console_suspend() { console_restore_terminal(); }

void console_resume() {
  if (terminal.wanted_mode != TerminalMode::kAsFound) apply_wanted_mode();
}

void console_use_input(int fd) {
  terminal.input_fd = fd;
  terminal.buffered_input.forget();
}
