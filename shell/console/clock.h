#ifndef Z88IE_SHELL_CLOCK_H_
#define Z88IE_SHELL_CLOCK_H_

#include <functional>

#include "shell/console/status_line.h"

/// The status line of a pause for the whole seconds still left.
using Countdown = std::function<StatusForms(int seconds_left)>;

/// The fixed pauses before a send, in whole seconds. The program always
/// waits the full time; tests put another function in its place. With a
/// `countdown`, the pause goes one second at a time with the seconds left
/// on the status line, as the user must act on the Z88 within them.
void pause_seconds(int seconds, const Countdown& countdown = {});

using PauseFunction = void (*)(int seconds);

/// Replaces how pause_seconds waits; returns the previous function.
PauseFunction set_pause_function(PauseFunction pause);

#endif  // Z88IE_SHELL_CLOCK_H_
