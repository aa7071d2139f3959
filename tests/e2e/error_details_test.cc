// Under each error screen, on a terminal, a status line says which host
// file the error concerns and why, in the system's words, or what the line
// did: the screen alone says neither.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "harness/bytes.h"
#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::esc;
using z88test::kMainMenu;
using z88test::Session;
using z88test::SessionOptions;

// A send pauses 10 seconds before its first byte.
constexpr int kAfterPause = 20000;

void nothing(Session&) {}

struct ErrorCase {
  const char* title;
  const char* key;
  const char* prompt;  // the screen the key brings, up to the typed name
  const char* typed;   // the name typed there, or nullptr for a key without a prompt
  std::function<void(Session&)> before;  // what the folder and the line hold
  int code;
  std::string status;         // the status line under the error screen
  long file_size_limit = -1;  // as SessionOptions has it
  // What the line does once the key (and the name) have been taken.
  std::function<void(Session&)> during = nothing;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.title; }

void make_directory(Session& z88ie, const char* name) {
  ASSERT_EQ(mkdir(z88ie.path(name).c_str(), 0700), 0);
}

const char* const kTextSend = "\nHost -> Z88 text file transfer\n\nHost file to transfer : ";
const char* const kBinarySend = "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ";
const char* const kBatchSend = "Batch File to send: ";
const char* const kCapture = "Batch Save File : ";
const char* const kCatalog = "Batch File to Catalog : ";
const char* const kTextReceive =
    "\nZ88 -> Host text file transfer\n\nGo into Import/Export and send file (single)\n";

std::string no_such(const std::string& name) { return name + ": " + strerror(ENOENT); }
std::string is_directory(const std::string& name) { return name + ": " + strerror(EISDIR); }

class ErrorDetails : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorDetails, NameTheFileAndTheReasonUnderTheScreen) {
  const ErrorCase& c = GetParam();
  SessionOptions options;
  options.file_size_limit = c.file_size_limit;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(c.before(z88ie));
  if (c.typed != nullptr) {
    ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, c.key, c.prompt));
    z88ie.type(std::string(c.typed) + "\r");
  } else {
    ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
    ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, c.key));
  }
  ASSERT_NO_FATAL_FAILURE(c.during(z88ie));
  const std::string screen = z88test::error_screen(c.code);
  ASSERT_TRUE(z88ie.wait_for_screen(screen, kAfterPause)) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_status(c.status)) << testing::PrintToString(z88ie.status_lines());
  // Drawn last, on the line below the screen's text, with nothing after it.
  const std::string raw = z88ie.raw_output();
  EXPECT_TRUE(raw.ends_with(screen + "\r" + c.status + "\x1b[K")) << testing::PrintToString(raw);
  ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, "k"));
  EXPECT_TRUE(z88ie.wait_for_screen(kMainMenu));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorDetails,
    testing::Values(
        ErrorCase{"TextSendOfAMissingFile", "B", kTextSend, "nosuch.txt", nothing, kInputCannotOpen,
                  no_such("nosuch.txt")},
        ErrorCase{"BinarySendOfADirectory", "D", kBinarySend, "adir",
                  [](Session& s) { make_directory(s, "adir"); }, kInputCannotOpen,
                  is_directory("adir")},
        ErrorCase{"BatchSendOfAMissingFile", "G", kBatchSend, "nosuch.z88", nothing,
                  kBatchSendCannotOpen, no_such("nosuch.z88")},
        ErrorCase{"CatalogOfAMissingFile", "H", kCatalog, "nosuch.z88", nothing,
                  kBatchFileCannotOpen, no_such("nosuch.z88")},
        ErrorCase{"CatalogOfAFileWithoutEscZ", "H", kCatalog, "short.z88",
                  [](Session& s) { z88test::write_file(s.path("short.z88"), "no batch"); },
                  kBadBatchStructure, "short.z88: the file ends before ESC Z"},
        ErrorCase{"CaptureIntoADirectory", "F", kCapture, "adir",
                  [](Session& s) { make_directory(s, "adir"); }, kBatchSaveCannotOpen,
                  is_directory("adir")},
        ErrorCase{
            "CaptureFoundFullAtTheClose", "F", kCapture, "backup.z88",
            [](Session& s) { s.send_line(z88test::z88_file(":RAM.0/A.TXT", "abc") + esc("Z")); },
            kBatchSaveCloseFailed, "backup.z88: " + std::string(strerror(EFBIG)), 10},
        // The port that goes away during the receive ends its line; one
        // gone before leaves the program without a line.
        ErrorCase{"ReceiveOnALineThatEnds", "A", nullptr, nullptr, nothing, kSyncFailed,
                  "the line ended", -1,
                  [](Session& s) {
                    ASSERT_TRUE(s.wait_for_screen(kTextReceive)) << s.screen();
                    s.close_line();
                  }},
        ErrorCase{"ReceiveAfterThePortWentAway", "A", nullptr, nullptr,
                  [](Session& s) { s.close_line(); }, kSyncFailed,
                  "no line: the port went away (adapter unplugged?)"},
        ErrorCase{"ReceiveWithABadEscape", "A", nullptr, nullptr,
                  [](Session& s) { s.send_line(esc("N") + "X.TXT" + esc("F") + "ab" + esc("Q")); },
                  kBadBatchStructure, "X.TXT: ESC followed by 'Q', not B, E or Z"},
        ErrorCase{"ReceiveIntoADirectory", "A", nullptr, nullptr,
                  [](Session& s) {
                    make_directory(s, "NOTE.TXT");
                    s.send_line(z88test::z88_file(":RAM.0/NOTE.TXT", "hi") + esc("Z"));
                  },
                  kOutputCannotOpen, is_directory("NOTE.TXT")},
        ErrorCase{"PrintCaptureIntoADirectory", "E", nullptr, nullptr,
                  [](Session& s) { make_directory(s, "z88print.prn"); }, kPrintCannotOpen,
                  is_directory("z88print.prn")},
        ErrorCase{"SendAfterThePortWentAway", "B", kTextSend, "hello.txt",
                  [](Session& s) {
                    z88test::write_file(s.path("hello.txt"), "hello\n");
                    s.close_line();
                  },
                  kFileSendWriteFailed,
                  "hello.txt: no line: the port went away (adapter unplugged?)"}),
    [](const testing::TestParamInfo<ErrorCase>& case_info) { return case_info.param.title; });

// Without a line at all, the details say so and how to start with one.
TEST(ErrorDetailsWithoutALine, SayThatTheProgramHasNone) {
  SessionOptions options;
  options.with_line = false;
  Session z88ie(options);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, "A"));
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::error_screen(kSyncFailed)));
  EXPECT_TRUE(z88ie.wait_for_status(
      "no line: z88ie was started without one (start it with z88ie-serial DEVICE)"));
}

}  // namespace
