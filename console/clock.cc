#include "console/clock.h"

#include <stdio.h>

#include "console/console.h"
#include "console/screen.h"
#include "wait/wait.h"

namespace {

// How every pause waits, for the whole process: the program's own wait
// (null), which Enter and Esc may end early, or the one a test puts in its
// place for as long as it runs.
PauseFunction current_pause = nullptr;

// Waits `seconds`, or less when a key ends the wait.
PauseEnd wait_seconds(int seconds) {
  if (current_pause != nullptr) {
    fflush(screen_stream());  // what the screen says must be visible while we wait
    current_pause(seconds);
    return PauseEnd::kElapsed;
  }
  switch (wait_watching_keys(-1, 0, seconds * 1000, true)) {
    case WaitKey::kEnter:
      return PauseEnd::kCutShort;
    case WaitKey::kEscape:
      return PauseEnd::kCancelled;
    case WaitKey::kNone:
      break;
  }
  return PauseEnd::kElapsed;
}

}  // namespace

PauseEnd pause_seconds(int seconds, const Countdown& countdown) {
  if (!countdown || !status_lines_shown()) return wait_seconds(seconds);
  const bool keys_taken = current_pause == nullptr && keys_from_terminal();
  for (int left = seconds; left > 0; --left) {
    show_status_line(countdown(left, keys_taken));
    if (const PauseEnd end = wait_seconds(1); end != PauseEnd::kElapsed) return end;
  }
  return PauseEnd::kElapsed;
}

PauseFunction set_pause_function(PauseFunction pause) {
  PauseFunction previous = current_pause;
  current_pause = pause;
  return previous;
}
