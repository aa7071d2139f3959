/*
 * Waits in ppoll, which swaps in a signal mask for the length of the call, so a signal sent
 * between the flag check and the wait stays pending and still interrupts it. The handler stores
 * the number, and poll_once turns it into the program's end. The timed waits measure from one
 * starting time and work out the remainder anew after an interruption. install_signal_handling
 * must run first, since it fills the mask the waits use.
 */
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include "shell/program_end.h"
#include "shell/wait.h"

namespace {

volatile sig_atomic_t received_signal = 0;
sigset_t mask_while_waiting;

void record_signal(int signal_number) { received_signal = signal_number; }

void end_if_signalled() {
  if (received_signal != 0) end_program(128 + received_signal);
}

// One ppoll with the terminating signals let through. Returns ppoll's result.
int poll_once(struct pollfd* fds, nfds_t count, const struct timespec* timeout) {
  // Catches a signal recorded by an earlier ppoll that did not return EINTR.
  end_if_signalled();
  int result = ppoll(fds, count, timeout, &mask_while_waiting);
  if (result < 0 && errno == EINTR) end_if_signalled();
  return result;
}

timespec now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

// The nanosecond part may be negative: from 1.9 s to 3.1 s gives 2000 - 800 = 1200.
long long milliseconds_between(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * 1000LL + (to.tv_nsec - from.tv_nsec) / 1000000;
}

}  // namespace

void install_signal_handling() {
  sigset_t terminating;
  sigemptyset(&terminating);
  sigaddset(&terminating, SIGINT);
  sigaddset(&terminating, SIGTERM);
  sigaddset(&terminating, SIGHUP);
  sigprocmask(SIG_BLOCK, &terminating, &mask_while_waiting);
  // Deleted from the saved mask, so the three get through even if they were blocked when the
  // program started.
  sigdelset(&mask_while_waiting, SIGINT);
  sigdelset(&mask_while_waiting, SIGTERM);
  sigdelset(&mask_while_waiting, SIGHUP);

  struct sigaction action = {};
  action.sa_handler = record_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);

  // A line or pipe whose far end has gone must show as a failed write,
  // not kill the program.
  signal(SIGPIPE, SIG_IGN);
}

void wait_for_descriptor(int fd, short events) {
  struct pollfd entry = {fd, events, 0};
  while (poll_once(&entry, 1, nullptr) < 0 && errno == EINTR) {
  }
}

bool wait_for_descriptor_within(int fd, short events, int timeout_ms) {
  const timespec start = now();
  for (;;) {
    long long left = timeout_ms - milliseconds_between(start, now());
    // With no time left, one poll with a zero timeout still reports a descriptor that is already
    // ready.
    if (left < 0) left = 0;
    timespec timeout = {static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000};
    struct pollfd entry = {fd, events, 0};
    int result = poll_once(&entry, 1, &timeout);
    if (result > 0) return true;
    if (result == 0 || errno != EINTR) return false;
  }
}

void sleep_seconds(int seconds) {
  const timespec start = now();
  for (;;) {
    long long left = seconds * 1000LL - milliseconds_between(start, now());
    if (left <= 0) return;
    timespec timeout = {static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000};
    poll_once(nullptr, 0, &timeout);
  }
}
