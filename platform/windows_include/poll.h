#ifndef Z88IE_PLATFORM_WINDOWS_INCLUDE_POLL_H_
#define Z88IE_PLATFORM_WINDOWS_INCLUDE_POLL_H_

/// What the portable headers name of POSIX's <poll.h>, which Windows lacks:
/// the entries of the one wait (platform/wait.h), whose Windows form waits
/// with Windows' own calls. The same layout as Winsock's WSAPOLLFD, with a
/// C library descriptor in place of a socket.

struct pollfd {
  int fd;
  short events;
  short revents;
};
typedef unsigned long nfds_t;

#define POLLIN 0x0100
#define POLLPRI 0x0400
#define POLLOUT 0x0010
#define POLLERR 0x0001
#define POLLHUP 0x0002
#define POLLNVAL 0x0004

#endif  // Z88IE_PLATFORM_WINDOWS_INCLUDE_POLL_H_
