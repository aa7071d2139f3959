#ifndef Z88IE_WAIT_WAIT_H_
#define Z88IE_WAIT_WAIT_H_

/// The one place the program waits. The terminating signals (SIGINT,
/// SIGTERM, SIGHUP, SIGQUIT) are blocked everywhere else and let through only
/// here, so their handler merely records the signal and the program ends from
/// ordinary code: terminal restored, open files flushed and closed, exit
/// status 128 + the signal number. Ctrl-Z (SIGTSTP) and the continue after it
/// (SIGCONT) are taken in the same way, so that the terminal is put back
/// while the program is stopped and the key mode is set again afterwards.

/// What the program does when a signal has come, as only it knows: the
/// wait stands below the console and the program's end, so it is handed
/// them. `end` ends the program with the status given (128 + the signal
/// number) and does not return; `suspend` puts the terminal back before a
/// stop, and `resume` sets its mode again after one.
struct SignalActions {
  void (*end)(int status);
  void (*suspend)();
  void (*resume)();
};

/// Blocks the signals and installs their handlers, `actions` acting on
/// them. Call once at start.
void install_signal_handling(const SignalActions& actions);

/// Acts on a signal that has come while the program was busy: ends the
/// program on a terminating one, stops it on Ctrl-Z. Every wait calls it
/// before and after it blocks, as a descriptor that is always ready (a line
/// that floods) returns at once with the signal still pending; a long loop
/// that does not wait (reading a host file) calls it at each block. Does
/// nothing until install_signal_handling has been called.
void act_on_pending_signals();

/// Blocks until `fd` is ready for `events` (POLLIN or POLLOUT), or reports
/// an error or hang-up; the caller's next read or write tells which.
void wait_for_descriptor(int fd, short events);

/// Like wait_for_descriptor, but gives up after `timeout_ms`.
/// Returns whether the descriptor became ready.
bool wait_for_descriptor_within(int fd, short events, int timeout_ms);

/// What ended a wait_for_descriptor_or_input.
enum class WaitEnd { kReady, kInput, kTimedOut };

/// Blocks until `fd` is ready for `events` (or reports an error or hang-up),
/// `input_fd` has bytes to read (or has ended), or `timeout_ms` has passed.
/// A negative descriptor is not waited for, a negative `timeout_ms` never
/// passes. When both descriptors are ready, `fd` wins: the operation goes on.
WaitEnd wait_for_descriptor_or_input(int fd, short events, int input_fd, int timeout_ms);

/// Milliseconds on a clock that only goes forward, for a wait that goes on
/// for the rest of its time after an interruption.
long long monotonic_ms();

/// From now on every wait also watches `fd` for a hang-up or an error (a
/// serial port whose adapter was pulled out), whatever it waits for: when
/// one comes, the watch ends and `on_hang_up` is called at once, from within
/// the wait, which then goes on. A wait for `fd` itself leaves the hang-up
/// to its caller's read or write. An `fd` of -1 ends the watch.
void watch_for_hang_up(int fd, void (*on_hang_up)());

#endif  // Z88IE_WAIT_WAIT_H_
