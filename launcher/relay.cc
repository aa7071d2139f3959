#include "launcher/relay.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

constexpr unsigned char kCarriageReturn = 0x0D;
// Start bit, eight data bits, stop bit.
constexpr long kBitsPerByte = 10;
constexpr long kNanosecondsPerMs = 1000000;
constexpr long kNanosecondsPerSecond = 1000000000;

long long now_ns() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Bytes read from one side and not yet written to the other.
struct Pending {
  std::string bytes;
  size_t next = 0;
  bool empty() const { return next == bytes.size(); }
};

enum class Transfer { kMoved, kWaiting, kEnded };

// Appends what `fd` has to `into`.
Transfer read_into(int fd, Pending* into) {
  char chunk[4096];
  ssize_t n = read(fd, chunk, sizeof chunk);
  if (n > 0) {
    if (into->empty()) *into = {};
    into->bytes.append(chunk, static_cast<size_t>(n));
    return Transfer::kMoved;
  }
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return Transfer::kWaiting;
  return Transfer::kEnded;  // end of file, a hang-up or an I/O error
}

// Writes at most `limit` pending bytes to `fd`.
Transfer write_from(int fd, Pending* from, size_t limit) {
  size_t count = std::min(limit, from->bytes.size() - from->next);
  ssize_t n = write(fd, from->bytes.data() + from->next, count);
  if (n > 0) {
    from->next += static_cast<size_t>(n);
    return Transfer::kMoved;
  }
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return Transfer::kWaiting;
  return Transfer::kEnded;
}

}  // namespace

bool open_relay(int* program_end, int* relay_end) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  // The smallest send buffer the system allows, so that the program stays
  // within a few bytes of the line instead of running far ahead of it.
  int smallest = 1;
  setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest);
  *program_end = ends[0];
  *relay_end = ends[1];
  return true;
}

void run_relay(int relay_end, int device_fd, const Pacing& pacing) {
  set_nonblocking(relay_end);
  set_nonblocking(device_fd);
  const long long byte_time_ns = kBitsPerByte * kNanosecondsPerSecond / pacing.baud;
  Pending to_device, to_program;
  bool program_open = true;
  bool device_alive = true;
  long long next_send_ns = 0;

  for (;;) {
    if (!device_alive && to_program.empty()) return;  // hand on the dead line
    if (!program_open && to_device.empty()) return;   // the program has gone
    const long long wait_ns = to_device.empty() ? -1 : next_send_ns - now_ns();

    pollfd device = {device_alive ? device_fd : -1, 0, 0};
    pollfd program = {program_open ? relay_end : -1, 0, 0};
    if (program_open && to_program.empty()) device.events |= POLLIN;
    if (!to_device.empty() && wait_ns <= 0) device.events |= POLLOUT;
    if (device_alive && to_device.empty()) program.events |= POLLIN;
    if (!to_program.empty()) program.events |= POLLOUT;
    pollfd entries[] = {device, program};
    timespec timeout = {0, 0};
    if (wait_ns > 0) {
      timeout.tv_sec = static_cast<time_t>(wait_ns / kNanosecondsPerSecond);
      timeout.tv_nsec = static_cast<long>(wait_ns % kNanosecondsPerSecond);
    }
    if (ppoll(entries, 2, wait_ns > 0 ? &timeout : nullptr, nullptr) < 0) continue;
    device = entries[0];
    program = entries[1];

    // A hang-up is read at once, whatever is pending, so that it cannot
    // keep waking the loop; what the far side still had comes with it.
    const short gone = POLLHUP | POLLERR | POLLNVAL;
    if (device.revents & (POLLIN | gone)) {
      if (read_into(device_fd, &to_program) == Transfer::kEnded) device_alive = false;
    }
    if (program.revents & (POLLIN | gone)) {
      if (read_into(relay_end, &to_device) == Transfer::kEnded) program_open = false;
    }
    if (!program_open) to_program = {};
    if (!device_alive) to_device = {};

    if (device_alive && !to_device.empty() && next_send_ns <= now_ns()) {
      const unsigned char byte = to_device.bytes[to_device.next];
      Transfer sent = write_from(device_fd, &to_device, 1);
      if (sent == Transfer::kEnded) {
        device_alive = false;
        to_device = {};
      } else if (sent == Transfer::kMoved) {
        long long pause_ns = byte_time_ns + pacing.char_delay_ms * kNanosecondsPerMs;
        if (byte == kCarriageReturn) pause_ns += pacing.line_delay_ms * kNanosecondsPerMs;
        next_send_ns = now_ns() + pause_ns;
      }
    }
    if (program_open && !to_program.empty()) {
      if (write_from(relay_end, &to_program, to_program.bytes.size()) == Transfer::kEnded) {
        program_open = false;
        to_program = {};
      }
    }
  }
}
