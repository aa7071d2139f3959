#include "sim/signals.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>

namespace z88sim {

namespace {

constexpr int kTerminating[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Set by the signal handlers, so process-wide.
volatile sig_atomic_t interrupt_arrived = 0;
volatile sig_atomic_t ending_signal = 0;
sigset_t mask_while_waiting;

void record_signal(int signal_number) {
  if (signal_number == SIGINT) {
    interrupt_arrived = 1;
  } else {
    ending_signal = signal_number;
  }
}

/// Lets a terminating signal that is pending while blocked reach its handler.
void take_pending_signals() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return;
  for (int signal_number : kTerminating) {
    if (sigismember(&pending, signal_number)) {
      const timespec at_once = {0, 0};
      ppoll(nullptr, 0, &at_once, &mask_while_waiting);
      return;
    }
  }
}

/// What is left from now to `deadline`, never less than nothing.
timespec time_left(const timespec& deadline) {
  const timespec now = monotonic_now();
  timespec left = {deadline.tv_sec - now.tv_sec, deadline.tv_nsec - now.tv_nsec};
  if (left.tv_nsec < 0) {
    left.tv_nsec += 1000000000L;
    --left.tv_sec;
  }
  if (left.tv_sec < 0) left = {0, 0};
  return left;
}

}  // namespace

void install_signal_handling() {
  sigset_t terminating;
  sigemptyset(&terminating);
  for (int signal_number : kTerminating) sigaddset(&terminating, signal_number);
  sigprocmask(SIG_BLOCK, &terminating, &mask_while_waiting);
  for (int signal_number : kTerminating) sigdelset(&mask_while_waiting, signal_number);

  struct sigaction action = {};
  action.sa_handler = record_signal;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kTerminating) sigaction(signal_number, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

WaitResult wait_for(int fd, short events, const timespec* deadline) {
  for (;;) {
    if (arrived_signal() != 0) return WaitResult::kInterrupted;
    pollfd entry = {fd, events, 0};
    timespec left;
    if (deadline) left = time_left(*deadline);
    const int result = ppoll(fd < 0 ? nullptr : &entry, fd < 0 ? 0 : 1, deadline ? &left : nullptr,
                             &mask_while_waiting);
    // A signal that came with the data is still pending: it came first.
    if (result > 0) return arrived_signal() != 0 ? WaitResult::kInterrupted : WaitResult::kReady;
    if (result == 0) return WaitResult::kTimedOut;
    // Any other error is left to the read or write that follows to report.
    if (errno != EINTR) return WaitResult::kReady;
  }
}

int arrived_signal() {
  take_pending_signals();
  if (ending_signal != 0) return ending_signal;
  return interrupt_arrived ? SIGINT : 0;
}

void forget_interrupt() {
  take_pending_signals();
  interrupt_arrived = 0;
}

bool ending_signal_arrived() {
  take_pending_signals();
  return ending_signal != 0;
}

timespec monotonic_now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace z88sim
