#include "sim/sim_line.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

namespace z88sim {

namespace {

volatile sig_atomic_t interrupt_flag = 0;

void on_interrupt(int) { interrupt_flag = 1; }

std::string reason(const std::string& what) { return what + ": " + strerror(errno); }

void add_nanoseconds(timespec& t, long nanoseconds) {
  t.tv_nsec += nanoseconds;
  while (t.tv_nsec >= 1000000000L) {
    t.tv_nsec -= 1000000000L;
    ++t.tv_sec;
  }
}

bool write_all(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR && !interrupt_flag) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

Line::~Line() {
  if (restore_) tcsetattr(fd_, TCSANOW, &saved_);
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
  cfmakeraw(&raw);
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
  char name[256];
  if (openpty(&fd_, &host_fd_, name, nullptr, nullptr) != 0) {
    error = reason("cannot create a pseudo-terminal");
    return false;
  }
  own_fd_ = true;
  host_path_ = name;
  termios raw;
  tcgetattr(host_fd_, &raw);
  cfmakeraw(&raw);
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
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return make_raw(error);
}

bool Line::use_descriptor(int fd, std::string& error) {
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0) {
    error = "descriptor " + std::to_string(fd) + " is not open";
    return false;
  }
  fd_ = fd;
  fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  return make_raw(error);
}

bool Line::put(std::string_view bytes) {
  if (baud_ <= 0) return write_all(fd_, bytes.data(), bytes.size());
  const long byte_time = 10L * 1000000000L / baud_;
  timespec next;
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (char c : bytes) {
    if (!write_all(fd_, &c, 1)) return false;
    add_nanoseconds(next, byte_time);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
      if (interrupt_flag) return false;
    }
  }
  return true;
}

int Line::get() {
  for (;;) {
    if (interrupt_flag) return -1;
    unsigned char c;
    ssize_t n = read(fd_, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd entry = {fd_, POLLIN, 0};
      poll(&entry, 1, -1);
      continue;
    }
    return -1;
  }
}

void Line::drain() {
  if (host_fd_ < 0) {
    if (isatty(fd_)) tcdrain(fd_);
    return;
  }
  // Bytes written to the master reach the slave's input queue a moment
  // later, so only a queue that stays empty for a while has been taken.
  constexpr int kChecks = 20;
  for (int empty_checks = 0; empty_checks < kChecks && !interrupt_flag;) {
    int pending = 0;
    if (ioctl(host_fd_, FIONREAD, &pending) != 0) return;
    empty_checks = pending == 0 ? empty_checks + 1 : 0;
    usleep(10000);
  }
}

bool Line::interrupted() const { return interrupt_flag != 0; }

void Line::catch_interrupts() {
  struct sigaction action = {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read must end
  sigaction(SIGINT, &action, nullptr);
}

void Line::clear_interrupt() { interrupt_flag = 0; }

}  // namespace z88sim
