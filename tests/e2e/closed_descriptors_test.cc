// z88ie started with standard output closed, or without a line: no file it
// opens may take the closed number, so a file holds only what came from the
// line, never the screen, and without a line every transfer fails as on a
// line that has ended (never a send that seems to go through).
#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "harness/batch_listing.h"
#include "harness/command.h"
#include "harness/linux_only.h"
#include "harness/menu_steps.h"
#include "harness/session.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::esc;
using z88test::Files;
using z88test::Session;

struct WritingOperation {
  const char* name;
  // From the menu, with the word its prompt takes; each group typed once
  // the program has read the one before and waits for a key again, as what
  // is typed during a transfer is dropped when it ends.
  std::vector<std::string> keys;
  std::string line;  // what the Z88 sends
  Files stored;      // what the directory holds afterwards
};

void PrintTo(const WritingOperation& op, std::ostream* out) { *out << op.name; }

const WritingOperation kWritingOperations[] = {
    // A first receive that fails, with its error screen, then one that works.
    {"Receive",
     {"C", " ", "C"},
     esc("Q") + z88test::z88_file(":RAM.0/ONE.BIN", "first\r\n"),
     {{"ONE.BIN", "first\r\n"}}},
    {"PrintCapture", {"E"}, "page one\r\n" + esc("\x1b"), {{"z88print.prn", "page one\r\n"}}},
    {"BatchCapture",
     {"Fsave.bat\n"},
     z88test::z88_file("A", "x") + esc("Z"),
     {{"save.bat", z88test::z88_file("A", "x") + esc("Z")}}},
};

bool wait_for_files(const Session& z88ie, const Files& files) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (z88test::files_in(z88ie.directory()) != files) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class StandardOutputClosed : public testing::TestWithParam<WritingOperation> {};

// Nothing of the screen can be seen, so the test goes by the console's key
// mode and by the files.
TEST_P(StandardOutputClosed, TheFileHoldsOnlyWhatCameFromTheLine) {
  Z88_NEEDS_LINUX("/proc");
  const WritingOperation& op = GetParam();
  z88test::SessionOptions options;
  options.standard_output = z88test::kClosedOutput;
  Session z88ie(options);
  z88ie.send_line(op.line);
  for (const std::string& keys : op.keys) {
    // A key read that waits, past the one that took the keys before.
    ASSERT_TRUE(z88ie.wait_for_key_read());
    ASSERT_TRUE(z88ie.wait_until_polling(1));
    ASSERT_TRUE(z88ie.type_and_wait_read(keys));
  }
  EXPECT_TRUE(wait_for_files(z88ie, op.stored));
  ASSERT_TRUE(z88ie.wait_for_key_read());  // the menu again
  z88ie.type("X");
  EXPECT_EQ(z88ie.wait_exit(), 0);
  EXPECT_EQ(z88test::files_in(z88ie.directory()), op.stored);
}

INSTANTIATE_TEST_SUITE_P(Operations, StandardOutputClosed, testing::ValuesIn(kWritingOperations),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct LineOperation {
  const char* name;
  const char* key;
  const char* prompt;  // the screen the key leads to
  const char* word;    // typed at it, if it asks for one
  int code;            // the failure of a line that has ended
  Files stored;        // what the directory holds afterwards, besides the inputs
};

void PrintTo(const LineOperation& op, std::ostream* out) { *out << op.name; }

const LineOperation kLineOperations[] = {
    {"TextReceive", "A", nullptr, nullptr, kSyncFailed, {}},
    {"BinaryReceive", "C", nullptr, nullptr, kSyncFailed, {}},
    {"TextSend",
     "B",
     "\nHost -> Z88 text file transfer\n\nHost file to transfer : ",
     "note.txt",
     kFileSendWriteFailed,
     {}},
    {"BinarySend",
     "D",
     "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ",
     "note.txt",
     kFileSendWriteFailed,
     {}},
    {"BatchSend", "G", "Batch File to send: ", "b.bat", kBatchSendWriteFailed, {}},
    {"PrintCapture", "E", nullptr, nullptr, kPrintLineEnded, {{"z88print.prn", ""}}},
    {"BatchCapture",
     "F",
     "Batch Save File : ",
     "save.bat",
     kBatchSaveLineEnded,
     {{"save.bat", ""}}},
};

class WithoutALine : public testing::TestWithParam<LineOperation> {};

// Runs `op` in a program started with `options` and expects it to fail as
// on a line that has ended, with no file but those it keeps.
void expect_failure_as_without_a_line(const LineOperation& op,
                                      const z88test::SessionOptions& options) {
  Session z88ie(options);
  const Files inputs = {{"b.bat", z88test::z88_file("A", "x") + esc("Z")}, {"note.txt", "hi\n"}};
  for (const auto& [name, content] : inputs) z88test::write_file(z88ie.path(name), content);
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu));
  if (op.prompt != nullptr) {
    ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, op.key, op.prompt));
    z88ie.type(std::string(op.word) + "\n");
  } else {
    ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, op.key));
  }
  // Past the pause before a send.
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::error_screen(op.code), 15000)) << z88ie.screen();
  ASSERT_NO_FATAL_FAILURE(z88test::expect_error_then_menu(z88ie, op.code));
  Files expected = inputs;
  expected.insert(op.stored.begin(), op.stored.end());
  EXPECT_EQ(z88test::files_in(z88ie.directory()), expected);
}

TEST_P(WithoutALine, EveryTransferFailsAsOnALineThatHasEnded) {
  z88test::SessionOptions options;
  options.with_line = false;
  expect_failure_as_without_a_line(GetParam(), options);
}

// /dev/null open both ways is no line either: a send into it must not pass
// for one the Z88 received.
TEST_P(WithoutALine, EveryTransferFailsWithDevNullOpenForBothAsTheLine) {
  z88test::SessionOptions options;
  options.line_from_path = "/dev/null";
  expect_failure_as_without_a_line(GetParam(), options);
}

INSTANTIATE_TEST_SUITE_P(Operations, WithoutALine, testing::ValuesIn(kLineOperations),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Without a line the menu works, and so does everything that needs none.
TEST(WithoutALine, TheCatalogListsABatchFile) {
  z88test::SessionOptions options;
  options.with_line = false;
  Session z88ie(options);
  z88test::write_file(z88ie.path("b.bat"), z88test::z88_file("A", "x") + esc("Z"));
  const z88test::BatchListing listing = z88test::key_h_listing(z88ie, "b.bat");
  EXPECT_EQ(listing, (z88test::BatchListing{{{"A", 'x', 1}}, z88test::ListedTotal{1, 'x', 1}, {}}));
}

struct OneWayLine {
  const char* name;
  int flags;
  const char* message;
};

void PrintTo(const OneWayLine& line, std::ostream* out) { *out << line.name; }

class LineOpenOneWay : public testing::TestWithParam<OneWayLine> {};

// A line that goes one way only would pass for one that has ended at the
// first transfer that needs the other way: it is named before the menu.
TEST_P(LineOpenOneWay, IsNamedAndTheProgramEndsWith2BeforeTheMenu) {
  z88test::SessionOptions options;
  options.line_open_flags = GetParam().flags;
  Session z88ie(options);
  EXPECT_EQ(z88ie.wait_exit(), 2);
  // Standard error is the console, as standard output is.
  EXPECT_EQ(z88ie.output(), std::string(GetParam().message) + "\n");
  EXPECT_EQ(z88ie.console_settings().c_lflag, z88ie.console_settings_at_start().c_lflag);
  EXPECT_TRUE(z88test::files_in(z88ie.directory()).empty());
}

const OneWayLine kOneWayLines[] = {
    {"ReadOnly", O_RDONLY, "z88ie: the line on descriptor 3 is open for reading only"},
    {"WriteOnly", O_WRONLY, "z88ie: the line on descriptor 3 is open for writing only"},
#ifdef O_PATH
    // Linux's open of a path alone, for neither reading nor writing.
    {"PathOnly", O_PATH, "z88ie: the line on descriptor 3 is open for neither reading nor writing"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Lines, LineOpenOneWay, testing::ValuesIn(kOneWayLines),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace

namespace {

// /dev/null is no line, however it is open: it is what a program started
// without a line finds in its place, and what a user gives to mean "none".
TEST(WithoutALine, DevNullOpenForReadingIsNoLineAndTheMenuWorks) {
  const auto run =
      z88test::run_command("/bin/sh", {"-c", "printf X | \"$0\" 3</dev/null", Z88IE_PROGRAM});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.front(), '\f');
  EXPECT_NE(run.out.find("X) Exit Program"), std::string::npos) << run.out;
}

}  // namespace
