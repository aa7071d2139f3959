#include "console/program_end.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

// Room for every part that adds an action; each adds at most one.
constexpr int kMostActions = 8;

// What end_program runs. One for the whole process, as the program may end
// from any of its parts (an error, the end of input, a signal), and each
// must find every action the others added.
struct EndActions {
  void (*actions[kMostActions])() = {};
  int count = 0;
};
EndActions end_actions;

}  // namespace

void add_program_end_action(void (*action)()) {
  for (int i = 0; i < end_actions.count; ++i) {
    if (end_actions.actions[i] == action) return;
  }
  if (end_actions.count == kMostActions) {
    fputs("too many end actions\n", stderr);
    abort();
  }
  end_actions.actions[end_actions.count++] = action;
}

void end_program(int status) {
  while (end_actions.count > 0) end_actions.actions[--end_actions.count]();
  exit(status);  // exit, unlike _exit, flushes and closes every stdio stream
}
