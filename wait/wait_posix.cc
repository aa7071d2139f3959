#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>

#include "platform/wait.h"
#include "process/ending_signals.h"
#include "wait/wait.h"

namespace {

// Job control: stopped by Ctrl-Z, continued by fg (or bg).
constexpr int kJobControl[] = {SIGTSTP, SIGCONT};

// Signal dispositions and what the handlers set are the process's own. The
// handlers' flags stay plain objects of their own, the only kind a handler
// may safely write.
volatile sig_atomic_t stop_requested = 0;
volatile sig_atomic_t continued = 0;

// How the program has the signals handled, set up once for the process.
struct SignalHandling {
  bool installed = false;
  // The signal mask every wait lets the signals through with.
  sigset_t mask_while_waiting = {};
  SignalActions actions = {};
};
SignalHandling handling;

void record_stop(int) { stop_requested = 1; }
void record_continue(int) { continued = 1; }

sigset_t set_of(int signal_number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  return set;
}

// Stops the program as Ctrl-Z asks, with the terminal as the user had it,
// and sets the key mode again once it is continued. The stop itself is the
// default action of SIGTSTP, so that the system applies its rules (a
// process group that no shell could continue is not stopped).
void stop_for_job_control() {
  handling.actions.suspend();
  struct sigaction stop = {}, handled;
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &handled);
  raise(SIGTSTP);  // pending until it is let through here
  const sigset_t tstp = set_of(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &handled, nullptr);
  continued = 0;
  handling.actions.resume();
}

void act_on_signals(bool look_at_pending);

// The descriptor every wait watches for a hang-up, and what is done then:
// the one line of the process, watched by every wait whatever it waits for.
struct HangUpWatch {
  int fd = -1;
  void (*action)() = nullptr;
};
HangUpWatch watch;

// Takes the watched descriptor's events out of a wait's result: a hang-up
// or an error is acted on, and the watch ends (as it does for a descriptor
// that is no longer open, which would otherwise end every wait at once).
// Returns the count of the caller's own descriptors that are ready.
int after_watch(short revents, int result) {
  if (revents == 0) return result;
  void (*action)() = watch.action;
  watch.fd = -1;
  watch.action = nullptr;
  if ((revents & (POLLHUP | POLLERR)) != 0 && action != nullptr) action();
  return result - 1;
}

// One wait on the `count` entries at `fds` (none, for a pause), with the
// signals let through and the watched descriptor beside them. Returns
// the wait's result for the caller's entries alone: a wait that only the
// watched descriptor ended returns -1 with EINTR, so that the caller waits
// on. A signal still pending when the wait begins is let in by it, unless a
// descriptor is ready at once: then the wait returns without delivering it, so
// it is looked for among the pending ones after any return but the one it
// interrupted.
// A wait is for the line, the keyboard or both.
constexpr nfds_t kMostEntries = 2;

int poll_once(struct pollfd* fds, nfds_t count, const struct timespec* timeout) {
  count = std::min(count, kMostEntries);
  struct pollfd entries[kMostEntries + 1];
  nfds_t all = 0;
  bool watching = watch.fd >= 0;
  for (nfds_t i = 0; i < count; ++i) {
    entries[all++] = fds[i];
    if (fds[i].fd == watch.fd) watching = false;
  }
  if (watching) entries[all++] = {watch.fd, 0, 0};
  act_on_signals(false);
  int result = wait_for_entries(entries, all, timeout, &handling.mask_while_waiting);
  int saved_errno = errno;
  act_on_signals(result >= 0);
  for (nfds_t i = 0; i < count; ++i) fds[i].revents = entries[i].revents;
  if (watching && result > 0) {
    result = after_watch(entries[all - 1].revents, result);
    if (result == 0) {
      result = -1;
      saved_errno = EINTR;
    }
  }
  errno = saved_errno;
  return result;
}

timespec now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

long long milliseconds_between(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * 1000LL + (to.tv_nsec - from.tv_nsec) / 1000000;
}

}  // namespace

void install_signal_handling(const SignalActions& signal_actions) {
  handling.actions = signal_actions;
  handling.installed = true;
  sigset_t job_control;
  sigemptyset(&job_control);
  for (int s : kJobControl) sigaddset(&job_control, s);
  sigprocmask(SIG_BLOCK, &job_control, nullptr);
  handling.mask_while_waiting = hold_ending_signals();
  for (int s : kJobControl) sigdelset(&handling.mask_while_waiting, s);
  catch_ending_signals();

  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = record_stop;
  sigaction(SIGTSTP, &action, nullptr);
  action.sa_handler = record_continue;
  sigaction(SIGCONT, &action, nullptr);

  // A line or pipe whose far end has gone must show as a failed write,
  // not kill the program.
  signal(SIGPIPE, SIG_IGN);
}

void act_on_pending_signals() { act_on_signals(true); }

namespace {

// Acts on the signals the handlers recorded and, with `look_at_pending`, on
// those still pending: one that came while the program was busy stays
// pending, as the wait returns at once when a descriptor is ready, without
// letting it through.
void act_on_signals(bool look_at_pending) {
  // Until the program installs the handling, as code run without it (the
  // tests, the fuzzers) does not, no signal is held back to act on.
  if (!handling.installed) return;
  if (const int ending = ending_signal(); ending != 0) handling.actions.end(128 + ending);
  sigset_t pending;
  sigemptyset(&pending);
  if (look_at_pending) {
    sigpending(&pending);
    for (int s : kEndingSignals) {
      if (sigismember(&pending, s)) handling.actions.end(128 + s);
    }
  }
  if (stop_requested != 0 || sigismember(&pending, SIGTSTP)) {
    stop_requested = 0;
    stop_for_job_control();
  }
  // Continued after a stop that was not the program's own (SIGSTOP): the
  // shell may have changed the terminal meanwhile.
  if (continued != 0) {
    continued = 0;
    handling.actions.resume();
  }
}

}  // namespace

void wait_for_descriptor(int fd, short events) {
  struct pollfd entry = {fd, events, 0};
  while (poll_once(&entry, 1, nullptr) < 0 && errno == EINTR) {
  }
}

bool wait_for_descriptor_within(int fd, short events, int timeout_ms) {
  const timespec start = now();
  for (;;) {
    long long left = timeout_ms - milliseconds_between(start, now());
    if (left < 0) left = 0;
    timespec timeout = {static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000};
    struct pollfd entry = {fd, events, 0};
    int result = poll_once(&entry, 1, &timeout);
    if (result > 0) return true;
    if (result == 0 || errno != EINTR) return false;
  }
}

long long monotonic_ms() { return milliseconds_between({}, now()); }

WaitEnd wait_for_descriptor_or_input(int fd, short events, int input_fd, int timeout_ms) {
  const timespec start = now();
  for (;;) {
    timespec timeout = {};
    if (timeout_ms >= 0) {
      long long left = timeout_ms - milliseconds_between(start, now());
      if (left < 0) left = 0;
      timeout = {static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000};
    }
    struct pollfd entries[2];
    nfds_t count = 0;
    if (fd >= 0) entries[count++] = {fd, events, 0};
    if (input_fd >= 0) entries[count++] = {input_fd, POLLIN, 0};
    const int result = poll_once(entries, count, timeout_ms >= 0 ? &timeout : nullptr);
    if (result > 0) return fd >= 0 && entries[0].revents != 0 ? WaitEnd::kReady : WaitEnd::kInput;
    if (result == 0) return WaitEnd::kTimedOut;
    if (errno != EINTR) return WaitEnd::kReady;  // the caller's read tells what went wrong
  }
}

void watch_for_hang_up(int fd, void (*on_hang_up)()) {
  watch.fd = fd;
  watch.action = on_hang_up;
}
