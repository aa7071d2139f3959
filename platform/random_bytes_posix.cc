#include "platform/random_bytes.h"

#if defined(__linux__)
#include <sys/random.h>
#else
#include <stdlib.h>
#endif

bool fill_random_bytes(void* buffer, size_t size) {
#if defined(__linux__)
  return getrandom(buffer, size, GRND_NONBLOCK) == static_cast<ssize_t>(size);
#else
  // Seeded by the kernel, never blocks, never fails.
  arc4random_buf(buffer, size);
  return true;
#endif
}
