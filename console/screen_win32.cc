#include <stdio.h>

#include "console/screen.h"

// The Windows console takes its output at once: the screen is standard
// output as it is.

FILE* screen_stream() { return stdout; }

void route_screen_through_wait() {}

void stop_waiting_for_screen() {}

bool screen_takes_output_now(int) { return true; }
