#ifndef Z88IE_SHELL_CLOCK_H_
#define Z88IE_SHELL_CLOCK_H_

/// The fixed pauses before a send, in whole seconds. The program always
/// waits the full time; tests put another function in its place.
void pause_seconds(int seconds);

using PauseFunction = void (*)(int seconds);

/// Replaces how pause_seconds waits; returns the previous function.
PauseFunction set_pause_function(PauseFunction pause);

#endif  // Z88IE_SHELL_CLOCK_H_
