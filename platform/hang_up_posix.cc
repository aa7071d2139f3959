#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "platform/hang_up.h"
#include "platform/wait.h"

bool error_means_gone(int error) {
#if defined(__linux__)
  return error == EIO;
#else
  return error == EIO || error == ENXIO;
#endif
}

bool port_hung_up(int fd, int error) {
  if (error_means_gone(error)) return true;
#if !defined(__linux__)
  // A port read without blocking returns nothing only once it has hung up
  // (FreeBSD's form); one whose device is gone no longer answers as a
  // terminal at all.
  if (error == 0 && (isatty(fd) || errno == ENXIO)) return true;
#endif
  struct pollfd entry = {fd, 0, 0};
  const timespec at_once = {0, 0};
  return wait_for_entries(&entry, 1, &at_once, nullptr) > 0 &&
         (entry.revents & (POLLHUP | POLLERR)) != 0;
}
