#include "shell/program_end.h"

#include <stdlib.h>

#include "shell/console.h"

void end_program(int status) {
  console_restore_terminal();
  exit(status);  // exit, unlike _exit, flushes and closes every stdio stream
}
