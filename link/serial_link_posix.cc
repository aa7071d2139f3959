#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "link/serial_link.h"
#include "platform/hang_up.h"
#include "process/line_access.h"
#include "process/program.h"
#include "wait/wait.h"

namespace {

// The line is one for the process (descriptor 3, or what a test puts
// there), and so is all the link knows of it: its read-ahead lives for the
// whole run, so that whatever one operation leaves in it is the first thing
// the next one gets; its flags are put back at exit; and the watch for its
// hang-up is every wait's. Hence one object for the process, not one per
// operation.
struct Line {
  int fd = kLineDescriptor;

  // Why the line last failed: the errno of the read or write, 0 for a read
  // that met the end.
  int failure_errno = 0;

  // Whether the line has gone away (hung up or failed) and been let go, and
  // whether the last failure was the one that let it go: that failure is
  // described as it came, every later one as the line's absence.
  bool gone = false;
  bool last_failure_let_go = false;

  // Whether every wait watches the line for its going, and who is told then.
  bool watching = false;
  void (*on_gone)() = nullptr;

  // The longest silence a wait for a byte takes, in seconds (0: no limit),
  // and whether the last failure was such a silence.
  int silence_limit = 0;
  bool fell_silent = false;

  // Bytes read from the device but not yet taken. Reading ahead costs
  // nothing in order or loss, as the buffer outlives each operation.
  unsigned char read_ahead[kBlockSize];
  ssize_t read_ahead_end = 0;
  ssize_t read_ahead_next = 0;

  // Whether the line is read a byte at a time, so that nothing past what a
  // transfer takes leaves the line (see link_read_without_read_ahead).
  bool one_byte_at_a_time = false;

  // The line is used without blocking, so that every wait for it happens in
  // wait_for_descriptor, where Ctrl-C and the other terminating signals get
  // through: a write to a Z88 that has stopped taking bytes must not hold
  // the program beyond their reach. The flags are put back at exit, as the
  // descriptor may be shared with whoever opened it.
  int prepared_fd = -1;
  int original_flags = 0;

  // Bytes written since signals and the progress were last looked at.
  unsigned bytes_since_signal_check = 0;

  // Whether bytes have been read from the line since the progress was last
  // drawn: a block that came too soon after a redraw to be shown at once.
  bool progress_behind = false;

  // Whoever runs the line: its progress and its keys.
  LineObserver* observer = nullptr;
};

Line line;

bool redraw_progress_if_due() {
  return line.observer != nullptr && line.observer->redraw_progress_if_due();
}

int progress_redraw_due_in_ms() {
  return line.observer != nullptr ? line.observer->progress_redraw_due_in_ms() : -1;
}

void restore_line_flags() {
  if (line.prepared_fd >= 0) fcntl(line.prepared_fd, F_SETFL, line.original_flags);
}

void prepare_line() {
  if (line.prepared_fd == line.fd) return;
  restore_line_flags();
  line.prepared_fd = -1;
  const int flags = fcntl(line.fd, F_GETFL);
  if (flags < 0) return;
  static const bool restore_registered = atexit(restore_line_flags) == 0;
  (void)restore_registered;
  line.prepared_fd = line.fd;
  line.original_flags = flags;
  fcntl(line.fd, F_SETFL, flags | O_NONBLOCK);
}

// A line that keeps up never makes a write wait, so that no wait sees a
// signal that comes during a long send: it is looked for every so many bytes.
constexpr unsigned kBytesBetweenSignalChecks = 4096;

// A port that hangs up or fails (a USB adapter pulled out) is gone for
// good: a read then meets the end, a write fails (EIO on Linux, ENXIO on
// macOS and FreeBSD).
bool line_hung_up(int error) { return port_hung_up(line.fd, error); }

// Closes the gone line at once, /dev/null read-only taking its number as
// for a program started without one: while any descriptor of a gone port
// stays open, the system gives the adapter plugged in again a new name.
void let_go_of_line() {
  if (line.gone) return;
  line.gone = true;
  restore_line_flags();
  line.prepared_fd = -1;
  const int null_device = open("/dev/null", O_RDONLY | O_NOCTTY);
  if (null_device >= 0 && null_device != line.fd) {
    dup2(null_device, line.fd);
    close(null_device);
  } else if (null_device < 0) {
    close(line.fd);
  }
  watch_for_hang_up(-1, nullptr);
  if (line.on_gone != nullptr) line.on_gone();
}

void note_failure(int error) {
  line.failure_errno = error;
  line.fell_silent = false;
  line.last_failure_let_go = !line.gone && line_hung_up(error);
  if (line.last_failure_let_go) let_go_of_line();
}

// Waits for a byte from the line. Returns false when the silence limit ran
// out first. While the progress shown lags behind what has come, the wait
// stops when its redraw is due, draws it and goes on: a file that arrived
// in one burst is shown while the Z88 waits for its user's next Send.
bool wait_for_input() {
  const long long start = monotonic_ms();
  for (;;) {
    long long left = -1;
    if (line.silence_limit > 0) {
      left = line.silence_limit * 1000LL - (monotonic_ms() - start);
      if (left < 0) left = 0;
    }
    const int redraw_in = line.progress_behind ? progress_redraw_due_in_ms() : -1;
    const bool for_redraw = redraw_in >= 0 && (left < 0 || redraw_in < left);
    const long long timeout = for_redraw ? redraw_in : left;
    if (timeout < 0) {
      wait_for_descriptor(line.fd, POLLIN);
      return true;
    }
    if (wait_for_descriptor_within(line.fd, POLLIN, static_cast<int>(timeout))) return true;
    if (!for_redraw) {
      line.fell_silent = true;
      return false;
    }
    // Early on the coarse clock the redraw may not be due yet: the next
    // round waits the little that is left.
    if (redraw_progress_if_due() || progress_redraw_due_in_ms() < 0) line.progress_behind = false;
  }
}

bool refill() {
  if (line.observer != nullptr) {
    line.observer->flush_screen();
  } else {
    fflush(stdout);
  }
  prepare_line();
  for (;;) {
    ssize_t n =
        read(line.fd, line.read_ahead, line.one_byte_at_a_time ? 1 : sizeof line.read_ahead);
    if (n > 0) {
      line.read_ahead_next = 0;
      line.read_ahead_end = n;
      line.progress_behind = true;
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      if (!wait_for_input()) return false;
      continue;
    }
    note_failure(n < 0 ? errno : 0);
    return false;  // end of file, a hung-up line, or no line at all
  }
}

}  // namespace

int link_get() {
  if (line.read_ahead_next == line.read_ahead_end) {
    // Everything read so far has been taken and counted: the progress is
    // up to date now. Once per block read, not per byte, so a fast line
    // looks at the clock seldom.
    if (redraw_progress_if_due()) line.progress_behind = false;
    // Wait here rather than inside read(), so that a signal ends the program
    // at once instead of leaving it stuck on a silent line.
    if (!wait_for_input() || !refill()) return -1;
  }
  return line.read_ahead[line.read_ahead_next++];
}

bool link_wait_unless_escape(bool (*begins)(int byte)) {
  // Whatever the wait's end, what is typed from now on is for nothing after
  // the operation.
  if (line.observer == nullptr || !line.observer->start_watching_keys()) return true;
  prepare_line();
  for (ssize_t looked_at = line.read_ahead_next;;) {
    for (; looked_at < line.read_ahead_end; ++looked_at) {
      if (begins(line.read_ahead[looked_at])) return true;
    }
    // The bytes not yet taken go to the front, to make room for more.
    if (line.read_ahead_next > 0) {
      memmove(line.read_ahead, line.read_ahead + line.read_ahead_next,
              static_cast<size_t>(line.read_ahead_end - line.read_ahead_next));
      line.read_ahead_end -= line.read_ahead_next;
      looked_at = line.read_ahead_end;
      line.read_ahead_next = 0;
    }
    if (line.read_ahead_end == static_cast<ssize_t>(sizeof line.read_ahead)) return true;
    if (!line.observer->wait_for_line_unless_escape(line.fd)) return false;
    const ssize_t n = read(line.fd, line.read_ahead + line.read_ahead_end,
                           sizeof line.read_ahead - static_cast<size_t>(line.read_ahead_end));
    if (n > 0) {
      line.read_ahead_end += n;
      line.progress_behind = true;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // An end or a failure is link_get's to meet and describe, when it
      // reads the line again after the bytes already here.
      return true;
    }
  }
}

LinkWindow link_window() {
  if (line.read_ahead_next == line.read_ahead_end) {
    if (redraw_progress_if_due()) line.progress_behind = false;
    if (!wait_for_input() || !refill()) return {line.read_ahead, line.read_ahead};
  }
  return {line.read_ahead + line.read_ahead_next, line.read_ahead + line.read_ahead_end};
}

void link_take(size_t count) { line.read_ahead_next += static_cast<ssize_t>(count); }

namespace {

// Writes all `count` bytes, waiting for room as the line takes them. A
// slow line makes nearly every write wait: the progress follows it.
int write_all(const unsigned char* bytes, size_t count) {
  prepare_line();
  for (size_t written = 0; written < count;) {
    const ssize_t n = write(line.fd, bytes + written, count - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      wait_for_descriptor(line.fd, POLLOUT);
      redraw_progress_if_due();
      continue;
    }
    note_failure(n < 0 ? errno : 0);
    return -1;
  }
  return 0;
}

}  // namespace

int link_put(int byte) {
  if (++line.bytes_since_signal_check == kBytesBetweenSignalChecks) {
    line.bytes_since_signal_check = 0;
    act_on_pending_signals();
    redraw_progress_if_due();
  }
  const unsigned char b = static_cast<unsigned char>(byte);
  return write_all(&b, 1) == 0 ? b : -1;
}

int link_put_bytes(const unsigned char* bytes, size_t count) {
  // A block is the send's step: signals and the progress are looked at
  // once for each, as link_put does every few thousand bytes.
  act_on_pending_signals();
  redraw_progress_if_due();
  return write_all(bytes, count);
}

void link_set_silence_limit(int seconds) { line.silence_limit = seconds; }

bool link_fell_silent() { return line.fell_silent; }

void link_read_without_read_ahead() { line.one_byte_at_a_time = true; }

std::string link_failure() {
  if (is_null_device(line.fd) && !line.last_failure_let_go) {
    if (line.gone) return "no line: the port went away (adapter unplugged?)";
    return "no line: z88ie was started without one (start it with z88ie-serial DEVICE)";
  }
  if (line.fell_silent)
    return "nothing from the Z88 for " + std::to_string(line.silence_limit) + " s";
  if (line.failure_errno == 0) return "the line ended";
  if (error_means_gone(line.failure_errno)) return "the line reported an input/output error";
  return std::string("the line reported an error: ") + strerror(line.failure_errno);
}

void link_use_descriptor(int fd) {
  restore_line_flags();
  line.prepared_fd = -1;
  line.fd = fd;
  line.failure_errno = 0;
  line.gone = line.last_failure_let_go = false;
  line.fell_silent = false;
  line.read_ahead_next = line.read_ahead_end = 0;
  if (line.watching) link_watch_for_going(line.on_gone);
}

void link_watch_for_going(void (*on_gone)()) {
  line.watching = on_gone != nullptr;
  line.on_gone = on_gone;
  // Without a line (/dev/null in its place) there is nothing to lose.
  if (line.watching && !line.gone && !is_null_device(line.fd)) {
    watch_for_hang_up(line.fd, let_go_of_line);
  } else {
    watch_for_hang_up(-1, nullptr);
  }
}

bool link_gone() { return line.gone; }

LineObserver* link_set_observer(LineObserver* observer) {
  LineObserver* previous = line.observer;
  line.observer = observer;
  return previous;
}
