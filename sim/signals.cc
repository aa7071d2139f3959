#include "sim/signals.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>

#include "platform/wait.h"
#include "process/ending_signals.h"

namespace z88sim {

namespace {

// The mask in which the ending signals get through: set once at start,
// and the process's own, as signal masks are.
sigset_t mask_while_waiting;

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
  mask_while_waiting = hold_ending_signals();
  catch_ending_signals();
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

WaitResult wait_for(int fd, short events, const timespec* deadline) {
  for (;;) {
    if (arrived_signal() != 0) return WaitResult::kInterrupted;
    pollfd entry = {fd, events, 0};
    timespec left;
    if (deadline) left = time_left(*deadline);
    const int result = wait_for_entries(fd < 0 ? nullptr : &entry, fd < 0 ? 0 : 1,
                                        deadline ? &left : nullptr, &mask_while_waiting);
    // A signal that came with the data is still pending: it came first.
    if (result > 0) return arrived_signal() != 0 ? WaitResult::kInterrupted : WaitResult::kReady;
    if (result == 0) return WaitResult::kTimedOut;
    // Any other error is left to the read or write that follows to report.
    if (errno != EINTR) return WaitResult::kReady;
  }
}

int arrived_signal() {
  take_pending_ending_signals(mask_while_waiting);
  // A SIGINT the popdown takes for itself counts only when no other has come.
  if (const int ending = ending_signal(SIGINT); ending != 0) return ending;
  return ending_signal();
}

void forget_interrupt() {
  take_pending_ending_signals(mask_while_waiting);
  forget_ending_signal(SIGINT);
}

bool ending_signal_arrived() {
  take_pending_ending_signals(mask_while_waiting);
  return ending_signal(SIGINT) != 0;
}

timespec monotonic_now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace z88sim
