#include "launcher/relay.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "launcher/child.h"
#include "launcher/line_settings.h"
#include "platform/socket_pair.h"
#include "platform/wait.h"
#include "process/ending_signals.h"

namespace {

using Clock = std::chrono::steady_clock;

// The wait until `wake` as the wait takes it; a time already past is no wait.
timespec timeout_until(Clock::time_point wake) {
  const auto left = std::max(Clock::duration::zero(), wake - Clock::now());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds);
  return {static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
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
  if (!open_socket_pair(ends)) return false;
  // The smallest send buffer the system allows, so that the program stays
  // within a few bytes of the line instead of running far ahead of it.
  int smallest = 1;
  setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest);
  *program_end = ends[0];
  *relay_end = ends[1];
  return true;
}

bool run_relay(int relay_end, int device_fd, const Pacing& pacing,
               const std::function<void()>& on_device_gone) {
  set_nonblocking(relay_end);
  set_nonblocking(device_fd);
  // The terminating signals are taken only inside the wait (with the mask from
  // before, which lets them in), so that one that comes between a check of
  // them and the wait still ends the wait.
  const sigset_t waiting = hold_ending_signals();
  Pending to_device, to_program;
  bool program_open = true;
  bool device_alive = true;
  bool death_seen = false;
  // When the next byte towards the Z88 is due, and when it is next tried:
  // later than due only after the device has refused it.
  Clock::time_point next_send, next_try;
  std::optional<Clock::time_point> program_ended, give_up;

  for (;;) {
    if (!device_alive && !death_seen) {
      death_seen = true;
      if (program_open) on_device_gone();
    }
    if (!device_alive && to_program.empty()) break;  // hand on the dead line
    if (!program_open) {
      // What the program left for the Z88 still goes at the pace asked for,
      // but a byte the device has not taken within the drain's limit of its
      // being due ends the relay, so that a Z88 holding CTS low or after
      // XOFF cannot keep the port from being put back; a signal ends it at
      // once.
      if (!program_ended) program_ended = Clock::now();
      give_up = std::max(next_send, *program_ended) + kDrainLimit;
      if (to_device.empty() || launcher_signalled() || Clock::now() >= *give_up) break;
    }
    const bool send_due = !to_device.empty() && next_try <= Clock::now();
    std::optional<Clock::time_point> wake;
    if (!to_device.empty() && !send_due) wake = next_try;
    if (give_up) wake = std::min(wake.value_or(*give_up), *give_up);

    pollfd device = {device_alive ? device_fd : -1, 0, 0};
    pollfd program = {program_open ? relay_end : -1, 0, 0};
    if (program_open && to_program.empty()) device.events |= POLLIN;
    if (send_due) device.events |= POLLOUT;
    if (device_alive && to_device.empty()) program.events |= POLLIN;
    if (!to_program.empty()) program.events |= POLLOUT;
    pollfd entries[] = {device, program};
    timespec timeout = {0, 0};
    if (wake) timeout = timeout_until(*wake);
    if (wait_for_entries(entries, 2, wake ? &timeout : nullptr, &waiting) < 0) {
      if (errno == EINTR) continue;
      break;  // nothing the relay can wait on: the line is dead to it
    }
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

    if (device_alive && !to_device.empty() && (device.revents & POLLOUT)) {
      const unsigned char byte = static_cast<unsigned char>(to_device.bytes[to_device.next]);
      Transfer sent = write_from(device_fd, &to_device, 1);
      if (sent == Transfer::kEnded) {
        device_alive = false;
        to_device = {};
      } else if (sent == Transfer::kMoved) {
        next_send = next_try = Clock::now() + pause_after(byte, pacing);
      } else {
        // A device that said it was ready and then took nothing is tried
        // again a byte's time later, so that the loop cannot spin on it.
        next_try = Clock::now() + byte_time(pacing.baud);
      }
    }
    if (program_open && !to_program.empty()) {
      if (write_from(relay_end, &to_program, to_program.bytes.size()) == Transfer::kEnded) {
        program_open = false;
        to_program = {};
      }
    }
  }
  sigprocmask(SIG_SETMASK, &waiting, nullptr);
  return !device_alive;
}
