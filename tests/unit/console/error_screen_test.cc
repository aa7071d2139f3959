#include "console/error_screen.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "errors/error_report.h"
#include "harness/in_process.h"
#include "platform/program_identity.h"

namespace {

// Runs report_error with `keys` waiting on the keyboard and returns what it
// showed. The form feed stands alone when standard output is not a terminal.
std::string reported_screen(int code, const char* keys, int* next_key) {
  z88test::PipeKeyboard keyboard(keys);
  testing::internal::CaptureStdout();
  EXPECT_EQ(report_error(code), 0);
  std::string shown = testing::internal::GetCapturedStdout();
  *next_key = wait_key();
  std::string terminal_clear = "\x1b[H\x1b[2J";
  if (size_t at = shown.find(terminal_clear); at != std::string::npos) {
    shown.erase(at, terminal_clear.size());
  }
  return shown;
}

TEST(ErrorScreen, ShowsNumberMessageAndPromptAndTakesOneKey) {
  int next_key = 0;
  EXPECT_EQ(reported_screen(kPrintLineEnded, "AB", &next_key),
            "\fVARKEL - Error number 601\n"
            "End of file from Z88 while reading printer data\n"
            "\n<Hit any key to continue>\n");
  // The key that dismissed the screen, a menu key here, is not passed on.
  EXPECT_EQ(next_key, 'B');
}

TEST(ErrorScreen, UnknownCodeShowsOnlyTheNumberAndThePrompt) {
  int next_key = 0;
  EXPECT_EQ(reported_screen(999, "xy", &next_key),
            "\fVARKEL - Error number 999\n\n<Hit any key to continue>\n");
  EXPECT_EQ(next_key, 'y');
}

std::vector<int> reported_codes;
void record_code(int code) { reported_codes.push_back(code); }

TEST(ErrorReport, GoesToTheReporterSetInsteadOfTheScreenUntilItIsPutBack) {
  reported_codes.clear();
  const ErrorReporter screen = set_error_reporter(record_code);
  EXPECT_EQ(screen, show_error_screen);
  testing::internal::CaptureStdout();
  EXPECT_EQ(report_error(kBadBatchStructure), 0);
  EXPECT_EQ(report_error(999), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(reported_codes, (std::vector<int>{kBadBatchStructure, 999}));
  EXPECT_EQ(set_error_reporter(screen), record_code);
  int next_key = 0;
  EXPECT_EQ(reported_screen(kBatchSaveCloseFailed, "ab", &next_key),
            "\fVARKEL - Error number 102\nError attempting to close batch file\n"
            "\n<Hit any key to continue>\n");
  EXPECT_EQ(reported_codes.size(), 2u);
}

TEST(ErrorReport, WithoutAReporterIsOneLineOnStandardErrorWithTheProgramsName) {
  // No part below the program may fall back on a screen that waits for a
  // key, nor end the run: a program that chose no reporter says what failed
  // on standard error, as z88batch does, and goes on.
  const ErrorReporter previous = set_error_reporter(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(report_error(kBadBatchStructure), 0);
  set_error_subject("full.z88");
  EXPECT_EQ(report_error(kBadBatchStructure, "bad escape at byte 7"), 0);
  set_error_subject("");
  EXPECT_EQ(report_error(999), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  const std::string name = own_program_name();
  EXPECT_EQ(said, name + ": error 200: Unable to process batch file - bad file structure\n" + name +
                      ": error 200: Unable to process batch file - bad file structure: "
                      "full.z88: bad escape at byte 7\n" +
                      name + ": error 999: unknown error\n");
  set_error_reporter(previous);
}

}  // namespace
