#include "shell/clock.h"

#include <stdio.h>

#include "shell/wait.h"

namespace {
PauseFunction current_pause = sleep_seconds;
}

void pause_seconds(int seconds) {
  fflush(stdout);  // what the screen says must be visible while we wait
  current_pause(seconds);
}

PauseFunction set_pause_function(PauseFunction pause) {
  PauseFunction previous = current_pause;
  current_pause = pause;
  return previous;
}
