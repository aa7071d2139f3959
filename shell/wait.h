#ifndef Z88IE_SHELL_WAIT_H_
#define Z88IE_SHELL_WAIT_H_

/// The one place the program waits. SIGINT, SIGTERM and SIGHUP are blocked
/// everywhere else and let through only here, so their handler merely records
/// the signal and the program ends from ordinary code: terminal restored,
/// open files flushed and closed, exit status 128 + the signal number.

/// Blocks the three signals and installs their handler. Call once at start.
void install_signal_handling();

/// Blocks until `fd` is ready for `events` (POLLIN or POLLOUT), or reports
/// an error or hang-up; the caller's next read or write tells which.
void wait_for_descriptor(int fd, short events);

/// Like wait_for_descriptor, but gives up after `timeout_ms`.
/// Returns whether the descriptor became ready.
bool wait_for_descriptor_within(int fd, short events, int timeout_ms);

/// Waits `seconds` whole seconds.
void sleep_seconds(int seconds);

#endif  // Z88IE_SHELL_WAIT_H_
