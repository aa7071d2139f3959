#include "console/program_end.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

// What end_program runs, for the whole process. Room for every part that
// adds one; each adds at most one action.
constexpr int kMostActions = 8;
void (*end_actions[kMostActions])();
int action_count = 0;

}  // namespace

void add_program_end_action(void (*action)()) {
  for (int i = 0; i < action_count; ++i) {
    if (end_actions[i] == action) return;
  }
  if (action_count == kMostActions) {
    fputs("too many end actions\n", stderr);
    abort();
  }
  end_actions[action_count++] = action;
}

void end_program(int status) {
  while (action_count > 0) end_actions[--action_count]();
  exit(status);  // exit, unlike _exit, flushes and closes every stdio stream
}
