/*
 * Makes a connected Unix socket pair, close-on-exec in one step where possible, leaving no gap for
 * another thread's fork.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/socket_pair.h"

bool open_socket_pair(int ends[2]) {
#if defined(SOCK_CLOEXEC)
  return socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0;
#else
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return false;
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  return true;
#endif
}
