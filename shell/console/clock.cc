#include "shell/console/clock.h"

#include <stdio.h>

#include "shell/console/wait.h"

namespace {
// The one pause of the process, which a test may put in place of the real one.
PauseFunction current_pause = sleep_seconds;
}  // namespace

void pause_seconds(int seconds, const Countdown& countdown) {
  if (!countdown || !status_lines_shown()) {
    fflush(stdout);  // what the screen says must be visible while we wait
    current_pause(seconds);
    return;
  }
  for (int left = seconds; left > 0; --left) {
    show_status_line(countdown(left));
    current_pause(1);
  }
}

PauseFunction set_pause_function(PauseFunction pause) {
  PauseFunction previous = current_pause;
  current_pause = pause;
  return previous;
}
