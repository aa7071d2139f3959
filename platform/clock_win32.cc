#include <windows.h>

#include "platform/clock.h"

timespec coarse_monotonic_time() {
  // The tick count: milliseconds since the system started, never going back.
  const ULONGLONG ms = GetTickCount64();
  timespec t;
  t.tv_sec = static_cast<time_t>(ms / 1000);
  t.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  return t;
}
