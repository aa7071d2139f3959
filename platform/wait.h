#ifndef Z88IE_PLATFORM_WAIT_H_
#define Z88IE_PLATFORM_WAIT_H_

#include <poll.h>
#include <signal.h>
#include <time.h>

/// The one system call every wait of the programs makes: ppoll's contract
/// on every system. Waits until one of the `count` entries is ready for its
/// events, `timeout` has passed (null: never) or a signal arrives, with the
/// signal mask set to `mask` for the wait alone (null: the mask as it is),
/// so that a signal blocked elsewhere gets in only here. An entry with a
/// negative descriptor is passed over; one with no events is watched only
/// for a hang-up or an error. Returns the count of entries with events
/// reported in their revents, 0 when the time ran out, -1 with errno set
/// (EINTR: a signal).
///
/// Linux and FreeBSD have ppoll. On macOS poll does not work on devices
/// (a serial port), so the wait is made with pselect there.
int wait_for_entries(struct pollfd* entries, nfds_t count, const struct timespec* timeout,
                     const sigset_t* mask);

/// The form wait_for_entries takes on macOS: pselect, with an entry that
/// asks for no events watched as readable (a hang-up makes a port readable,
/// with nothing to read). Built on every system, so that the suite tries
/// it where it runs. Descriptors must be below FD_SETSIZE.
int wait_for_entries_by_select(struct pollfd* entries, nfds_t count, const struct timespec* timeout,
                               const sigset_t* mask);

#endif  // Z88IE_PLATFORM_WAIT_H_
