#ifndef Z88IE_SIM_SIGNALS_H_
#define Z88IE_SIM_SIGNALS_H_

#include <time.h>

namespace z88sim {

/// Blocks SIGINT, SIGTERM, SIGHUP and SIGQUIT everywhere but inside
/// wait_for(), whose handler only records them, so that none can arrive
/// between a check of what arrived and the wait that follows it. SIGPIPE and
/// SIGXFSZ are ignored, so a closed pipe or a file size limit shows as a
/// failed write instead of ending the simulator with its link left behind.
void install_signal_handling();

enum class WaitResult {
  kReady,       ///< the descriptor is ready
  kTimedOut,    ///< the deadline came first
  kInterrupted  ///< a terminating signal arrived (see arrived_signal())
};

/// Waits until `fd` is ready for `events` (fd < 0: for nothing) or until
/// `deadline` on CLOCK_MONOTONIC (null: none), the one place where the
/// terminating signals are let in.
WaitResult wait_for(int fd, short events, const timespec* deadline = nullptr);

/// The terminating signal that has arrived and not been forgotten, or 0.
/// One pending while blocked (after a wait that found its descriptor ready
/// at once) is taken first, so a line that never stops sending cannot keep
/// a signal out.
int arrived_signal();

/// Forgets an arrived SIGINT once it has stopped what it was meant to stop
/// (a choice, or the line typed at the popdown's prompt). The signals that
/// end the simulator are never forgotten.
void forget_interrupt();

/// Whether the signal that arrived ends the simulator (anything but a
/// SIGINT the popdown takes for itself).
bool ending_signal_arrived();

/// The current time on CLOCK_MONOTONIC.
timespec monotonic_now();

}  // namespace z88sim

#endif  // Z88IE_SIM_SIGNALS_H_
