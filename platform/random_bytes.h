#ifndef Z88IE_PLATFORM_RANDOM_BYTES_H_
#define Z88IE_PLATFORM_RANDOM_BYTES_H_

#include <stddef.h>

/// Fills `size` bytes at `buffer` from the system's random source without
/// waiting for it (getrandom on Linux, arc4random_buf on macOS and
/// FreeBSD). Returns false when there is none yet.
bool fill_random_bytes(void* buffer, size_t size);

#endif  // Z88IE_PLATFORM_RANDOM_BYTES_H_
