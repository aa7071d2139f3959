/*
 * Runs the program in a terminal session and checks how its main menu answers keys, end of input
 * and signals. The interactive tests first wait for the menu, and those that then act also wait
 * for a key read before typing or signalling. Redraws are counted by screen clears, the first of
 * which comes from the start itself, so one key takes the count from 1 to 2. Ways of ending are
 * told apart by exit status and by the last bytes of output.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <string>

#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"

namespace {

using z88test::kClear;
using z88test::kMainMenu;
using z88test::Session;
using z88test::SessionOptions;

TEST(MainMenu, ShowsTheMenuExactlyOnStart) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();
  // The whole output is compared, so anything printed before the clear or after the menu fails
  // here.
  EXPECT_EQ(z88ie.output(), std::string(kClear) + kMainMenu);
}

class UnboundKey : public testing::TestWithParam<std::string> {};

TEST_P(UnboundKey, RedrawsTheMenuOnce) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type(GetParam());
  ASSERT_TRUE(z88ie.wait_for_clears(2));
  EXPECT_TRUE(z88ie.wait_for_screen(kMainMenu));
  // One more key proves the first was taken as exactly one redraw.
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("k");
  ASSERT_TRUE(z88ie.wait_for_clears(3));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(z88ie.clears(), 3u);
  // A wait of 0 that gives -1 means the program is still running.
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
}

// The escape sequences must count as one key: "\x1b[A" read as three keys would bring more than
// one redraw.
INSTANTIATE_TEST_SUITE_P(Keys, UnboundKey,
                         testing::Values("I", "i", "K", "W", "5", "\r", " ", "\x1b[A", "\x1b[B",
                                         "\x1bOP", "\x1b[15~"),
                         [](const testing::TestParamInfo<std::string>& case_info) {
                           return z88test::key_test_name(case_info.param);
                         });

class ExitKey : public testing::TestWithParam<const char*> {};

TEST_P(ExitKey, ClearsTheScreenAndEndsWithStatusZero) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("k");
  ASSERT_TRUE(z88ie.wait_for_clears(2));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type(GetParam());
  EXPECT_EQ(z88ie.wait_exit(), 0);
  // Three clears: the start, the redraw for k, and the exit, which leaves the screen empty.
  EXPECT_EQ(z88ie.output(), std::string(kClear) + kMainMenu + kClear + kMainMenu + kClear);
}

INSTANTIATE_TEST_SUITE_P(Keys, ExitKey, testing::Values("X", "x"));

TEST(MainMenu, EndOfScriptedInputEndsTheProgramAsExitDoes) {
  Session script_maker;
  std::string script = script_maker.path("keys");
  z88test::write_file(script, "kI");
  SessionOptions options;
  options.standard_input = script;
  Session z88ie(options);
  EXPECT_EQ(z88ie.wait_exit(), 0);
  std::string menu = std::string(kClear) + kMainMenu;
  EXPECT_EQ(z88ie.output(), menu + menu + menu + kClear);
}

TEST(MainMenu, ClosedStandardInputEndsTheProgram) {
  SessionOptions options;
  options.standard_input = "/dev/null";
  Session z88ie(options);
  EXPECT_EQ(z88ie.wait_exit(), 0);
  EXPECT_EQ(z88ie.output(), std::string(kClear) + kMainMenu + kClear);
}

TEST(MainMenu, CtrlCRestoresTheTerminalAndExits130) {
  Session z88ie;
  // Read before the program starts: once it runs, a key read may already
  // have switched echo and line editing off.
  const termios before = z88ie.console_settings_at_start();
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  // The key read has switched echo and line editing off; wait until it has.
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("\x03");
  EXPECT_EQ(z88ie.wait_exit(), 130);
  const termios after = z88ie.console_settings();
  // Equality alone would also hold if both flags had been off from the start, so ECHO and ICANON
  // are checked on their own as well.
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_TRUE(after.c_lflag & ECHO);
  EXPECT_TRUE(after.c_lflag & ICANON);
}

class TerminatingSignal : public testing::TestWithParam<int> {};

TEST_P(TerminatingSignal, EndsTheProgramWith128PlusItsNumber) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.signal(GetParam());
  // For example, SIGTERM is 15 on Linux, so the status is 143; SIGINT gives 130 and SIGHUP 129.
  EXPECT_EQ(z88ie.wait_exit(), 128 + GetParam());
  EXPECT_TRUE(z88ie.console_settings().c_lflag & ICANON);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminatingSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
