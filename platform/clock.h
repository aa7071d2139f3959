#ifndef Z88IE_PLATFORM_CLOCK_H_
#define Z88IE_PLATFORM_CLOCK_H_

#include <time.h>

/// A clock that only goes forward, read as cheaply as the system allows,
/// a few milliseconds coarse at most (Linux's CLOCK_MONOTONIC_COARSE, which
/// needs no system call; CLOCK_MONOTONIC elsewhere): for deciding whether
/// a redraw is due, many times a second.
timespec coarse_monotonic_time();

#endif  // Z88IE_PLATFORM_CLOCK_H_
