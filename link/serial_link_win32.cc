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

// The line is one for the process, as its port is: one object holds all
// it knows.
struct Line {
  int fd = kLineDescriptor;
  // Whether `fd` is a COM port: without one the program has no line.
  bool have_port = false;

  // The system's error of the last failed read or write, 0 for none (the
  // line ended or fell silent).
  DWORD failure_error = 0;

  // Whether the port has gone and been let go, whether the last failure
  // was what let it go, and who is told then.
  bool gone = false;
  bool last_failure_let_go = false;
  void (*on_gone)() = nullptr;

  // The longest silence a wait for a byte takes, in seconds (0: no limit),
  // and whether the last failure was such a silence.
  int silence_limit = 0;
  bool fell_silent = false;

  // Bytes read from the port but not yet taken, and whether the line is
  // read a byte at a time (see link_read_without_read_ahead).
  unsigned char read_ahead[kBlockSize];
  size_t read_ahead_end = 0;
  size_t read_ahead_next = 0;
  bool one_byte_at_a_time = false;

  // Whether bytes came since the progress was last drawn.
  bool progress_behind = false;

  // Whoever runs the line: its progress and its keys.
  LineObserver* observer = nullptr;

  // The pauses after each byte written and after a CR, in milliseconds (see
  // link_pace_writes); with either, bytes are written one at a time.
  long char_delay = 0;
  long line_delay = 0;
};
Line line;

bool redraw_progress_if_due() {
  return line.observer != nullptr && line.observer->redraw_progress_if_due();
}

int progress_redraw_due_in_ms() {
  return line.observer != nullptr ? line.observer->progress_redraw_due_in_ms() : -1;
}

constexpr unsigned char kCarriageReturn = 0x0D;

HANDLE port_handle() { return reinterpret_cast<HANDLE>(_get_osfhandle(line.fd)); }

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
  if (line.gone) return;
  line.gone = true;
  watch_for_hang_up(-1, nullptr);
  _close(line.fd);
  line.have_port = false;
  if (line.on_gone != nullptr) line.on_gone();
}

void note_failure(DWORD error) {
  line.failure_error = error;
  line.fell_silent = false;
  line.last_failure_let_go = !line.gone && line.have_port && com_error_means_gone(error);
  if (line.last_failure_let_go) let_go_of_line();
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
  if (!line.have_port) {
    line.failure_error = 0;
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
  if (line.observer != nullptr) {
    line.observer->flush_screen();
  } else {
    fflush(stdout);
  }
  const long long start = monotonic_ms();
  for (;;) {
    act_on_pending_signals();
    const long n = read_step(line.read_ahead, line.one_byte_at_a_time ? 1 : sizeof line.read_ahead);
    if (n < 0) return false;
    if (n > 0) {
      line.read_ahead_next = 0;
      line.read_ahead_end = static_cast<size_t>(n);
      line.progress_behind = true;
      return true;
    }
    // A file that arrived in one burst is shown while the Z88 waits.
    if (line.progress_behind && (redraw_progress_if_due() || progress_redraw_due_in_ms() < 0)) {
      line.progress_behind = false;
    }
    if (line.silence_limit > 0 && monotonic_ms() - start >= line.silence_limit * 1000LL) {
      line.failure_error = 0;
      line.fell_silent = true;
      return false;
    }
  }
}

// Waits until the byte has left the port, then the pauses asked for.
void pause_after(unsigned char byte) {
  if (line.char_delay == 0 && line.line_delay == 0) return;
  FlushFileBuffers(port_handle());
  const long pause = line.char_delay + (byte == kCarriageReturn ? line.line_delay : 0);
  if (pause > 0) Sleep(static_cast<DWORD>(pause));
}

}  // namespace

int link_get() {
  if (line.read_ahead_next == line.read_ahead_end) {
    if (redraw_progress_if_due()) line.progress_behind = false;
    if (!refill()) return -1;
  }
  return line.read_ahead[line.read_ahead_next++];
}

bool link_wait_unless_escape(bool (*begins)(int byte)) {
  // Whatever the wait's end, what is typed from now on is for nothing after
  // the operation.
  if (line.observer == nullptr || !line.observer->start_watching_keys()) return true;
  line.observer->flush_screen();
  for (size_t looked_at = line.read_ahead_next;;) {
    for (; looked_at < line.read_ahead_end; ++looked_at) {
      if (begins(line.read_ahead[looked_at])) return true;
    }
    // The bytes not yet taken go to the front, to make room for more.
    if (line.read_ahead_next > 0) {
      memmove(line.read_ahead, line.read_ahead + line.read_ahead_next,
              line.read_ahead_end - line.read_ahead_next);
      line.read_ahead_end -= line.read_ahead_next;
      looked_at = line.read_ahead_end;
      line.read_ahead_next = 0;
    }
    if (line.read_ahead_end == sizeof line.read_ahead) return true;
    // The keys typed so far, then a read that waits its step for the line.
    if (!line.observer->wait_for_line_unless_escape(line.fd)) return false;
    act_on_pending_signals();
    const long n = read_step(line.read_ahead + line.read_ahead_end,
                             sizeof line.read_ahead - line.read_ahead_end);
    // An end or a failure is link_get's to meet and describe, when it
    // reads the line again after the bytes already here.
    if (n < 0) return true;
    if (n > 0) line.progress_behind = true;
    line.read_ahead_end += static_cast<size_t>(n);
  }
}

LinkWindow link_window() {
  if (line.read_ahead_next == line.read_ahead_end) {
    if (redraw_progress_if_due()) line.progress_behind = false;
    if (!refill()) return {line.read_ahead, line.read_ahead};
  }
  return {line.read_ahead + line.read_ahead_next, line.read_ahead + line.read_ahead_end};
}

void link_take(size_t count) { line.read_ahead_next += count; }

int link_put(int byte) {
  if (!line.have_port) {
    line.failure_error = 0;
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
  if (!line.have_port) {
    line.failure_error = 0;
    return -1;
  }
  if (line.char_delay > 0 || line.line_delay > 0) {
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

void link_set_silence_limit(int seconds) { line.silence_limit = seconds; }

bool link_fell_silent() { return line.fell_silent; }

void link_read_without_read_ahead() { line.one_byte_at_a_time = true; }

std::string link_failure() {
  if (!line.have_port && !line.last_failure_let_go) {
    if (line.gone) return "no line: the port went away (adapter unplugged?)";
    return "no line: z88ie was started without one (start it with z88ie COM3 ...)";
  }
  if (line.fell_silent)
    return "nothing from the Z88 for " + std::to_string(line.silence_limit) + " s";
  if (line.failure_error == 0) return "the line ended";
  if (com_error_means_gone(line.failure_error)) return "the line reported an input/output error";
  return "the line reported an error: " + system_error_text(line.failure_error);
}

void link_pace_writes(long char_delay_ms, long line_delay_ms) {
  line.char_delay = char_delay_ms;
  line.line_delay = line_delay_ms;
}

void link_use_descriptor(int fd) {
  line.fd = fd;
  line.have_port = is_port(fd);
  line.failure_error = 0;
  line.gone = line.last_failure_let_go = false;
  line.fell_silent = false;
  line.read_ahead_next = line.read_ahead_end = 0;
}

LineObserver* link_set_observer(LineObserver* new_observer) {
  LineObserver* previous = line.observer;
  line.observer = new_observer;
  return previous;
}

void link_watch_for_going(void (*on_gone)()) {
  line.on_gone = on_gone;
  // Without a port there is nothing to lose.
  if (on_gone != nullptr && line.have_port && !line.gone) {
    watch_for_hang_up(line.fd, let_go_of_line);
  } else {
    watch_for_hang_up(-1, nullptr);
  }
}

bool link_gone() { return line.gone; }
