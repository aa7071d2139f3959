#include <io.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "link/serial_link.h"
#include "platform/com_port.h"
#include "process/program.h"
#include "wait/wait.h"

// The line on Windows: a COM port the program opened itself (see
// platform/com_port.h), as a C library descriptor over its handle. The port
// is set so that a read returns at once with what has come, or with nothing
// after a tenth of a second, and a write the far end holds back returns
// after as long: every wait goes round in such steps, and between them the
// program looks at Ctrl-C, the progress and the silence limit.

namespace {

int line_fd = kLineDescriptor;

// Whether `line_fd` is a COM port: without one the program has no line.
bool have_port = false;

// The system's error of the last failed read or write, 0 for none (the
// line ended or fell silent).
DWORD failure_error = 0;

bool line_gone = false;
bool last_failure_let_go = false;
void (*on_line_gone)() = nullptr;

int silence_limit = 0;
bool fell_silent = false;

unsigned char read_ahead[kBlockSize];
size_t read_ahead_end = 0;
size_t read_ahead_next = 0;
bool one_byte_at_a_time = false;

bool progress_behind = false;

// Whoever runs the line: its progress and its keys.
LineObserver* observer = nullptr;

bool redraw_progress_if_due() { return observer != nullptr && observer->redraw_progress_if_due(); }

int progress_redraw_due_in_ms() {
  return observer != nullptr ? observer->progress_redraw_due_in_ms() : -1;
}

// The pauses after each byte written and after a CR, in milliseconds (see
// link_pace_writes); with either, bytes are written one at a time.
long char_delay = 0;
long line_delay = 0;

constexpr unsigned char kCarriageReturn = 0x0D;

HANDLE port_handle() { return reinterpret_cast<HANDLE>(_get_osfhandle(line_fd)); }

bool is_port(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_CHAR) return false;
  DCB settings = {};
  settings.DCBlength = sizeof settings;
  return GetCommState(handle, &settings) != 0;
}

// Closes a port that has gone, so that the system frees it for the adapter
// plugged in again. From then on the program has no line.
void let_go_of_line() {
  if (line_gone) return;
  line_gone = true;
  watch_for_hang_up(-1, nullptr);
  _close(line_fd);
  have_port = false;
  if (on_line_gone != nullptr) on_line_gone();
}

void note_failure(DWORD error) {
  failure_error = error;
  fell_silent = false;
  last_failure_let_go = !line_gone && have_port && com_error_means_gone(error);
  if (last_failure_let_go) let_go_of_line();
}

// A read that brought nothing, or a write that took nothing, may be a port
// that has gone (a USB adapter pulled out) and still answers so: its
// status fails then. False, the failure noted, when it has gone.
bool port_still_there() {
  DWORD errors = 0;
  if (ClearCommError(port_handle(), &errors, nullptr)) return true;
  note_failure(GetLastError());
  return false;
}

// One read of at most `size` bytes into `into`: the count (0 when nothing
// came within the port's step), or -1 when the line failed or there is none.
long read_step(unsigned char* into, size_t size) {
  if (!have_port) {
    failure_error = 0;
    return -1;
  }
  DWORD count = 0;
  if (!ReadFile(port_handle(), into, static_cast<DWORD>(size), &count, nullptr)) {
    note_failure(GetLastError());
    return -1;
  }
  if (count == 0 && !port_still_there()) return -1;
  return static_cast<long>(count);
}

// Reads into the read-ahead, waiting for a byte. False when the line failed
// or the silence limit ran out first.
bool refill() {
  if (observer != nullptr) {
    observer->flush_screen();
  } else {
    fflush(stdout);
  }
  const long long start = monotonic_ms();
  for (;;) {
    act_on_pending_signals();
    const long n = read_step(read_ahead, one_byte_at_a_time ? 1 : sizeof read_ahead);
    if (n < 0) return false;
    if (n > 0) {
      read_ahead_next = 0;
      read_ahead_end = static_cast<size_t>(n);
      progress_behind = true;
      return true;
    }
    // A file that arrived in one burst is shown while the Z88 waits.
    if (progress_behind && (redraw_progress_if_due() || progress_redraw_due_in_ms() < 0)) {
      progress_behind = false;
    }
    if (silence_limit > 0 && monotonic_ms() - start >= silence_limit * 1000LL) {
      failure_error = 0;
      fell_silent = true;
      return false;
    }
  }
}

// Waits until the byte has left the port, then the pauses asked for.
void pause_after(unsigned char byte) {
  if (char_delay == 0 && line_delay == 0) return;
  FlushFileBuffers(port_handle());
  const long pause = char_delay + (byte == kCarriageReturn ? line_delay : 0);
  if (pause > 0) Sleep(static_cast<DWORD>(pause));
}

}  // namespace

int link_get() {
  if (read_ahead_next == read_ahead_end) {
    if (redraw_progress_if_due()) progress_behind = false;
    if (!refill()) return -1;
  }
  return read_ahead[read_ahead_next++];
}

bool link_wait_unless_escape(bool (*begins)(int byte)) {
  // Whatever the wait's end, what is typed from now on is for nothing after
  // the operation.
  if (observer == nullptr || !observer->start_watching_keys()) return true;
  observer->flush_screen();
  for (size_t looked_at = read_ahead_next;;) {
    for (; looked_at < read_ahead_end; ++looked_at) {
      if (begins(read_ahead[looked_at])) return true;
    }
    // The bytes not yet taken go to the front, to make room for more.
    if (read_ahead_next > 0) {
      memmove(read_ahead, read_ahead + read_ahead_next, read_ahead_end - read_ahead_next);
      read_ahead_end -= read_ahead_next;
      looked_at = read_ahead_end;
      read_ahead_next = 0;
    }
    if (read_ahead_end == sizeof read_ahead) return true;
    // The keys typed so far, then a read that waits its step for the line.
    if (!observer->wait_for_line_unless_escape(line_fd)) return false;
    act_on_pending_signals();
    const long n = read_step(read_ahead + read_ahead_end, sizeof read_ahead - read_ahead_end);
    // An end or a failure is link_get's to meet and describe, when it
    // reads the line again after the bytes already here.
    if (n < 0) return true;
    if (n > 0) progress_behind = true;
    read_ahead_end += static_cast<size_t>(n);
  }
}

LinkWindow link_window() {
  if (read_ahead_next == read_ahead_end) {
    if (redraw_progress_if_due()) progress_behind = false;
    if (!refill()) return {read_ahead, read_ahead};
  }
  return {read_ahead + read_ahead_next, read_ahead + read_ahead_end};
}

void link_take(size_t count) { read_ahead_next += count; }

int link_put(int byte) {
  if (!have_port) {
    failure_error = 0;
    return -1;
  }
  const unsigned char b = static_cast<unsigned char>(byte);
  for (;;) {
    act_on_pending_signals();
    DWORD written = 0;
    if (!WriteFile(port_handle(), &b, 1, &written, nullptr)) {
      note_failure(GetLastError());
      return -1;
    }
    if (written == 1) {
      pause_after(b);
      return b;
    }
    // Held back by the far end for a step: the progress follows it.
    if (!port_still_there()) return -1;
    redraw_progress_if_due();
  }
}

int link_put_bytes(const unsigned char* bytes, size_t count) {
  if (!have_port) {
    failure_error = 0;
    return -1;
  }
  if (char_delay > 0 || line_delay > 0) {
    for (size_t i = 0; i < count; ++i) {
      if (link_put(bytes[i]) < 0) return -1;
    }
    return 0;
  }
  redraw_progress_if_due();
  for (size_t written = 0; written < count;) {
    act_on_pending_signals();
    DWORD step = 0;
    if (!WriteFile(port_handle(), bytes + written, static_cast<DWORD>(count - written), &step,
                   nullptr)) {
      note_failure(GetLastError());
      return -1;
    }
    written += step;
    if (step == 0 && !port_still_there()) return -1;
    if (written < count) redraw_progress_if_due();
  }
  return 0;
}

void link_set_silence_limit(int seconds) { silence_limit = seconds; }

bool link_fell_silent() { return fell_silent; }

void link_read_without_read_ahead() { one_byte_at_a_time = true; }

std::string link_failure() {
  if (!have_port && !last_failure_let_go) {
    if (line_gone) return "no line: the port went away (adapter unplugged?)";
    return "no line: z88ie was started without one (start it with z88ie COM3 ...)";
  }
  if (fell_silent) return "nothing from the Z88 for " + std::to_string(silence_limit) + " s";
  if (failure_error == 0) return "the line ended";
  if (com_error_means_gone(failure_error)) return "the line reported an input/output error";
  return "the line reported an error: " + system_error_text(failure_error);
}

void link_pace_writes(long char_delay_ms, long line_delay_ms) {
  char_delay = char_delay_ms;
  line_delay = line_delay_ms;
}

void link_use_descriptor(int fd) {
  line_fd = fd;
  have_port = is_port(fd);
  failure_error = 0;
  line_gone = last_failure_let_go = false;
  fell_silent = false;
  read_ahead_next = read_ahead_end = 0;
}

LineObserver* link_set_observer(LineObserver* new_observer) {
  LineObserver* previous = observer;
  observer = new_observer;
  return previous;
}

void link_watch_for_going(void (*on_gone)()) {
  on_line_gone = on_gone;
  // Without a port there is nothing to lose.
  if (on_gone != nullptr && have_port && !line_gone) {
    watch_for_hang_up(line_fd, let_go_of_line);
  } else {
    watch_for_hang_up(-1, nullptr);
  }
}

bool link_gone() { return line_gone; }
