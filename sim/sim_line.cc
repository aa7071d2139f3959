#include "sim/sim_line.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include "platform/pseudo_terminal.h"
#include "platform/serial_port.h"
#include "sim/signals.h"
#include "z88/stream_bytes.h"

namespace z88sim {

namespace {

// A line that is always ready never reaches a wait, where signals come in;
// so many bytes read in a row, a signal pending meanwhile is looked for.
constexpr int kBytesBetweenSignalChecks = 256;

std::string reason(const std::string& what) { return what + ": " + strerror(errno); }

void add_nanoseconds(timespec& t, long long nanoseconds) {
  t.tv_sec += static_cast<time_t>(nanoseconds / 1000000000LL);
  t.tv_nsec += static_cast<long>(nanoseconds % 1000000000LL);
  if (t.tv_nsec >= 1000000000L) {
    t.tv_nsec -= 1000000000L;
    ++t.tv_sec;
  }
}

// The line is non-blocking: a full line is waited for in wait_for(), where a
// signal ends the wait, never inside write().
bool write_all(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    if (arrived_signal() != 0) return false;
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (wait_for(fd, POLLOUT) == WaitResult::kInterrupted) return false;
      continue;
    }
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

/// Sleeps `milliseconds`; false when a signal ended the sleep.
bool pause_milliseconds(long milliseconds) {
  timespec until = monotonic_now();
  add_nanoseconds(until, milliseconds * 1000000L);
  return wait_for(-1, 0, &until) != WaitResult::kInterrupted;
}

}  // namespace

Line::~Line() {
  if (restore_) tcsetattr(fd_, TCSANOW, &saved_);
  if (saved_flags_ >= 0) fcntl(fd_, F_SETFL, saved_flags_);
  if (own_fd_ && fd_ >= 0) close(fd_);
  if (host_fd_ >= 0) close(host_fd_);
}

bool Line::make_raw(std::string& error) {
  if (!isatty(fd_)) return true;
  if (tcgetattr(fd_, &saved_) != 0) {
    error = reason("cannot read the line's settings");
    return false;
  }
  termios raw = saved_;
  ::make_raw(&raw);
  raw.c_cflag |= CLOCAL | CREAD;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) {
    error = reason("cannot set the line raw");
    return false;
  }
  restore_ = true;
  return true;
}

bool Line::open_pseudo_terminal(std::string& error) {
  std::string name;
  if (!::open_pseudo_terminal(&fd_, &host_fd_, &name)) {
    error = reason("cannot create a pseudo-terminal");
    return false;
  }
  own_fd_ = true;
  host_path_ = name;
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  termios raw;
  tcgetattr(host_fd_, &raw);
  ::make_raw(&raw);
  tcsetattr(host_fd_, TCSANOW, &raw);
  return true;
}

bool Line::open_device(const std::string& path, std::string& error) {
  fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    error = reason("cannot open " + path);
    return false;
  }
  own_fd_ = true;
  return make_raw(error);
}

bool Line::use_descriptor(int fd, std::string& error) {
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0) {
    error = "descriptor " + std::to_string(fd) + " is not open";
    return false;
  }
  fd_ = fd;
  // The descriptor's flags are shared with whoever handed it over, so they
  // are put back as they were when the line is closed.
  saved_flags_ = flags;
  fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  return make_raw(error);
}

bool Line::put(std::string_view bytes) {
  if (baud_ <= 0) return write_all(fd_, bytes.data(), bytes.size());
  // In 64 bits: ten bits' nanoseconds (10^10) do not fit a 32-bit long.
  const long long byte_time = kBitsPerByte * 1000000000LL / baud_;
  timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (char c : bytes) {
    if (!write_all(fd_, &c, 1)) return false;
    add_nanoseconds(next, byte_time);
    if (wait_for(-1, 0, &next) == WaitResult::kInterrupted) return false;
  }
  return true;
}

int Line::get() {
  if (++reads_since_signal_check_ >= kBytesBetweenSignalChecks) {
    reads_since_signal_check_ = 0;
    if (arrived_signal() != 0) return -1;
  }
  for (;;) {
    // One byte at a time, so that a choice takes from the line only what is
    // its own and the next choice, or the next run, finds the rest there.
    unsigned char c;
    ssize_t n = read(fd_, &c, 1);
    if (n == 1) return c;
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (wait_for(fd_, POLLIN) == WaitResult::kInterrupted) return -1;
      continue;
    }
    return -1;
  }
}

void Line::drain() {
  constexpr long kCheckMilliseconds = 10;
  if (host_fd_ < 0) {
    // tcdrain() would wait with the signals blocked, for ever on a line
    // held by flow control; the output queue is watched instead.
    for (;;) {
      int queued = 0;
      if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued == 0) return;
      if (!pause_milliseconds(kCheckMilliseconds)) return;
    }
  }
  // Bytes written to the master reach the slave's input queue a moment
  // later, so only a queue that stays empty for a while has been taken.
  constexpr int kChecks = 20;
  for (int empty_checks = 0; empty_checks < kChecks;) {
    int pending = 0;
    if (ioctl(host_fd_, FIONREAD, &pending) != 0) return;
    empty_checks = pending == 0 ? empty_checks + 1 : 0;
    if (!pause_milliseconds(kCheckMilliseconds)) return;
  }
}

bool Line::interrupted() const { return arrived_signal() != 0; }

}  // namespace z88sim
