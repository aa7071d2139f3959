#include "shell/program_end.h"

#include <stdlib.h>

#include "shell/console.h"
#include "shell/screen.h"

namespace {
void (*end_action)() = nullptr;
}

void set_program_end_action(void (*action)()) { end_action = action; }

void end_program(int status) {
  if (end_action != nullptr) end_action();
  console_restore_terminal();
  stop_waiting_for_screen();
  exit(status);  // exit, unlike _exit, flushes and closes every stdio stream
}
