#include <windows.h>

#include "platform/wait.h"

// Only the wait on nothing but time is made so far: z88batch, the one
// program built for Windows yet, waits on no descriptor. A wait on entries
// says the system cannot make it.
int wait_for_entries(struct pollfd*, nfds_t count, const struct timespec* timeout,
                     const sigset_t*) {
  if (count != 0) {
    errno = ENOSYS;
    return -1;
  }
  if (timeout == nullptr) {
    Sleep(INFINITE);
  } else {
    Sleep(static_cast<DWORD>(timeout->tv_sec * 1000 + timeout->tv_nsec / 1000000));
  }
  return 0;
}

int wait_for_entries_by_select(struct pollfd* entries, nfds_t count, const struct timespec* timeout,
                               const sigset_t* mask) {
  return wait_for_entries(entries, count, timeout, mask);
}
