#include <io.h>
#include <stdio.h>

#include "console/buffered_input.h"
#include "console/console.h"
#include "console/program_end.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/word_reader.h"
#include "wait/wait.h"

// The keyboard on Windows, as a stream: what the commands need, whose keys
// are the shell's. The menu's keys at once from the console are not made
// yet, so the keys never count as a terminal's.

namespace {

int input_fd = 0;

// The keyboard's stream, the screen's output shown before it is waited for.
long long read_input_block(unsigned char* into, size_t size) {
  fflush(screen_stream());
  return _read(input_fd, into, static_cast<unsigned>(size));
}

BufferedInput buffered_input{read_input_block};

[[noreturn]] void end_of_input() {
  clear_screen();
  end_program(0);
}

}  // namespace

void clear_screen() {
  fputc('\f', screen_stream());
  forget_status_line();
}

int wait_key() {
  fflush(screen_stream());
  const int key = buffered_input.peek();
  if (key < 0) end_of_input();
  buffered_input.advance();
  return key;
}

bool keys_from_terminal() { return false; }

void console_ignore_keys() {}

WaitKey wait_watching_keys(int fd, short events, int timeout_ms, bool) {
  fflush(screen_stream());
  wait_for_descriptor_or_input(fd, events, -1, timeout_ms);
  return WaitKey::kNone;
}

void drop_keys_until_next_key_read() {}

bool read_word(char (&buffer)[kWordBufferSize]) {
  fflush(screen_stream());
  bool cut = false;
  if (!read_word_from(buffered_input, buffer, &cut)) end_of_input();
  return !cut;
}

void console_restore_terminal() {}

void console_suspend() {}

void console_resume() {}

void console_use_input(int fd) {
  input_fd = fd;
  buffered_input.forget();
}
