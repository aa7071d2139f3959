#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include "platform/wait.h"

namespace {

using SystemWait = int (*)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*);

// pselect in poll's terms: an entry with no events is still looked at, so
// that one whose descriptor is not open is reported as poll reports it.
int select_as_poll(struct pollfd* entries, nfds_t count, const struct timespec* timeout,
                   const sigset_t* mask) {
  fd_set readable, writable, urgent;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_ZERO(&urgent);
  int highest = -1;
  for (nfds_t i = 0; i < count; ++i) {
    entries[i].revents = 0;
    const int fd = entries[i].fd;
    if (fd < 0) continue;
    if (fd >= FD_SETSIZE) {
      errno = EINVAL;
      return -1;
    }
    if (entries[i].events & (POLLIN | POLLRDNORM)) FD_SET(fd, &readable);
    if (entries[i].events & (POLLOUT | POLLWRNORM)) FD_SET(fd, &writable);
    if (entries[i].events & POLLPRI) FD_SET(fd, &urgent);
    if (fd > highest) highest = fd;
  }
  const int result = pselect(highest + 1, &readable, &writable, &urgent, timeout, mask);
  if (result < 0) {
    if (errno != EBADF) return -1;
    // A descriptor that is not open ends the wait as poll's POLLNVAL does.
    int closed = 0;
    for (nfds_t i = 0; i < count; ++i) {
      if (entries[i].fd >= 0 && fcntl(entries[i].fd, F_GETFD) < 0) {
        entries[i].revents = POLLNVAL;
        ++closed;
      }
    }
    if (closed == 0) errno = EBADF;
    return closed > 0 ? closed : -1;
  }
  int ready = 0;
  for (nfds_t i = 0; i < count; ++i) {
    const int fd = entries[i].fd;
    if (fd < 0) continue;
    short events = 0;
    if (FD_ISSET(fd, &readable)) events |= entries[i].events & (POLLIN | POLLRDNORM);
    if (FD_ISSET(fd, &writable)) events |= entries[i].events & (POLLOUT | POLLWRNORM);
    if (FD_ISSET(fd, &urgent)) events |= POLLPRI;
    entries[i].revents = events;
    if (events != 0) ++ready;
  }
  return ready;
}

[[maybe_unused]] int system_ppoll(struct pollfd* entries, nfds_t count,
                                  const struct timespec* timeout, const sigset_t* mask) {
#if defined(__APPLE__)
  return select_as_poll(entries, count, timeout, mask);
#else
  return ppoll(entries, count, timeout, mask);
#endif
}

timespec monotonic_now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

// `from` + `span`, or what is left from `now` to `until` (never below 0).
timespec plus(const timespec& from, const timespec& span) {
  timespec sum = {from.tv_sec + span.tv_sec, from.tv_nsec + span.tv_nsec};
  if (sum.tv_nsec >= 1000000000L) {
    sum.tv_nsec -= 1000000000L;
    ++sum.tv_sec;
  }
  return sum;
}
timespec left_until(const timespec& until, const timespec& now) {
  timespec left = {until.tv_sec - now.tv_sec, until.tv_nsec - now.tv_nsec};
  if (left.tv_nsec < 0) {
    left.tv_nsec += 1000000000L;
    --left.tv_sec;
  }
  if (left.tv_sec < 0) left = {0, 0};
  return left;
}
bool earlier(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

// Whether `fd`, which the system calls readable, has nothing to read: the
// end of its input, a hang-up or an error, as a read would show.
bool nothing_to_read(int fd) {
  int pending = 0;
  return ioctl(fd, FIONREAD, &pending) != 0 || pending == 0;
}

// Where a wait cannot ask for a hang-up alone (pselect; FreeBSD's poll
// reports POLLHUP only beside an event asked for), an entry with no events
// is asked for input: readable with nothing to read is the hang-up, and
// one with bytes for another reader is left out of the wait for a while
// (kLookAgain), so that those bytes do not end every wait at once.
constexpr timespec kLookAgain = {0, 100000000L};
constexpr nfds_t kMostWatched = 16;

int wait_with_watches(SystemWait system_wait, struct pollfd* entries, nfds_t count,
                      const struct timespec* timeout, const sigset_t* mask) {
  if (count > kMostWatched) {
    errno = EINVAL;
    return -1;
  }
  timespec deadline = {};
  if (timeout != nullptr) deadline = plus(monotonic_now(), *timeout);
  bool has_bytes[kMostWatched] = {};
  for (;;) {
    bool watching[kMostWatched] = {};
    int fds[kMostWatched];
    bool some_left_out = false;
    for (nfds_t i = 0; i < count; ++i) {
      fds[i] = entries[i].fd;
      watching[i] = entries[i].fd >= 0 && entries[i].events == 0;
      if (!watching[i]) continue;
      if (has_bytes[i]) {
        entries[i].fd = -1;
        some_left_out = true;
      } else {
        entries[i].events = POLLIN;
      }
    }
    timespec wait = {};
    const timespec* wait_for = nullptr;
    if (timeout != nullptr) {
      wait = left_until(deadline, monotonic_now());
      wait_for = &wait;
    }
    if (some_left_out && (wait_for == nullptr || earlier(kLookAgain, wait))) {
      wait = kLookAgain;
      wait_for = &wait;
    }
    const int result = system_wait(entries, count, wait_for, mask);
    const int saved_errno = errno;
    for (nfds_t i = 0; i < count; ++i) {
      entries[i].fd = fds[i];
      if (watching[i]) entries[i].events = 0;
    }
    if (result < 0) {
      errno = saved_errno;
      return result;
    }
    int ready = 0;
    for (nfds_t i = 0; i < count; ++i) {
      short& revents = entries[i].revents;
      if (watching[i] && revents != 0) {
        if ((revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) {
          if (nothing_to_read(entries[i].fd)) {
            revents = POLLHUP;
          } else {
            has_bytes[i] = true;
          }
        }
        revents &= POLLHUP | POLLERR | POLLNVAL;
      }
      if (revents != 0) ++ready;
    }
    if (ready > 0) return ready;
    if (timeout != nullptr && !earlier(monotonic_now(), deadline)) return 0;
    // The time to look again at an entry that had bytes has come.
    if (result == 0) {
      for (bool& left_out : has_bytes) left_out = false;
    }
  }
}

}  // namespace

int wait_for_entries(struct pollfd* entries, nfds_t count, const struct timespec* timeout,
                     const sigset_t* mask) {
#if defined(__linux__)
  return ppoll(entries, count, timeout, mask);
#else
  return wait_with_watches(system_ppoll, entries, count, timeout, mask);
#endif
}

int wait_for_entries_by_select(struct pollfd* entries, nfds_t count, const struct timespec* timeout,
                               const sigset_t* mask) {
  return wait_with_watches(select_as_poll, entries, count, timeout, mask);
}
