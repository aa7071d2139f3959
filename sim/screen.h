#ifndef Z88IE_SIM_SCREEN_H_
#define Z88IE_SIM_SCREEN_H_

#include <string>

namespace z88sim {

// The simulator's own screen: its reports and prompt on standard output,
// its failures on standard error. Each is written at once, unbuffered, and
// a screen that takes no more (a full pipe, a terminal stopped with Ctrl-S)
// is waited for in wait_for(), so that a terminating signal ends the wait
// instead of being held off by a write() that never returns. What a signal
// cut short is not shown.

/// Writes formatted text to standard output.
void show(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Writes "z88sim: " and `message` as a line to standard error.
void show_failure(const std::string& message);

}  // namespace z88sim

#endif  // Z88IE_SIM_SCREEN_H_
