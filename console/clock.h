#ifndef Z88IE_CONSOLE_CLOCK_H_
#define Z88IE_CONSOLE_CLOCK_H_

#include <functional>

#include "console/status_line.h"

/// The status line of a pause for the whole seconds still left; `keys_taken`
/// says that Enter and Esc act on the pause, so the line may say so.
using Countdown = std::function<StatusForms(int seconds_left, bool keys_taken)>;

/// How a pause ended.
enum class PauseEnd {
  kElapsed,    ///< the full time passed
  kCutShort,   ///< the user pressed Enter: go on at once
  kCancelled,  ///< the user pressed Esc: do not go on
};

/// The fixed pauses before a send, in whole seconds. The program waits the
/// full time unless the user presses Enter or Esc on a terminal (keys from
/// a pipe are left alone); tests put another function in its place, which
/// always takes the full time. With a `countdown`, the pause goes one
/// second at a time with the seconds left on the status line, as the user
/// must act on the Z88 within them.
PauseEnd pause_seconds(int seconds, const Countdown& countdown = {});

using PauseFunction = void (*)(int seconds);

/// Replaces how pause_seconds waits; returns the previous function (null
/// for the program's own wait).
PauseFunction set_pause_function(PauseFunction pause);

#endif  // Z88IE_CONSOLE_CLOCK_H_
