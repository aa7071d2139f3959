// The end of the program: the actions added run once each, the last added
// first, and the program ends with the status given.
#include "console/program_end.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void end_first() { fputs("first ", stderr); }
void end_second() { fputs("second ", stderr); }
void end_third() { fputs("third ", stderr); }

TEST(ProgramEndDeathTest, RunsEachActionOnceTheLastAddedFirst) {
  // The screen, added at start, must be the last to go; an action added
  // again (the file layer adds its own at every file it opens) runs once.
  EXPECT_EXIT(
      {
        add_program_end_action(end_first);
        add_program_end_action(end_second);
        add_program_end_action(end_first);
        add_program_end_action(end_third);
        end_program(7);
      },
      testing::ExitedWithCode(7), "^third second first $");
}

}  // namespace
