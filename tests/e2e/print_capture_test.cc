/*
 * Drives the capture of a printout from the main menu: E opens the capture screen, bytes sent on
 * the line go to z88print.prn, and ESC ESC ends it. The tests compare the stored file byte for
 * byte and count screen clears to prove which screens came between capture and menu. They then
 * cover the ways a capture can fail: the line closes, the file cannot be created, or it cannot
 * hold the printout. Order matters throughout, because bytes are sent only once the wanted screen
 * is up, except where a test wants them waiting on the line beforehand.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"

namespace {

using z88test::error_screen;
using z88test::kClear;
using z88test::kMainMenu;
using z88test::press_key;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;

constexpr const char* kPrintScreen = "\nZ88 Remote Print\n\nSend <ESC><ESC> to exit\n";
// Two ESC bytes in a row are the only end mark; an ESC before any other byte belongs to the
// printout.
constexpr const char* kEnd = "\x1b\x1b";

const std::string kLineEnded =
    error_screen(kPrintLineEnded, "End of file from Z88 while reading printer data");
const std::string kCannotCreate =
    error_screen(kPrintCannotOpen, "Unable to open printer output file");
const std::string kCannotWrite =
    error_screen(kPrintWriteFailed, "Error writing printer output file");

// Starts a capture from the main menu and waits for its screen.
void start_capture(Session& z88ie) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  z88ie.mark();
  press_key(z88ie, "E");
  ASSERT_TRUE(z88ie.wait_for_screen(kPrintScreen)) << z88ie.screen();
}

// Every byte value once, ESC excepted, so that no translation goes unseen.
std::string every_byte_but_escape() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    if (b != 0x1B) bytes += static_cast<char>(b);
  }
  return bytes;
}

// Longer than any stdio buffer, so the file is written during the capture.
std::string long_printout() {
  std::string text;
  for (int line = 0; text.size() < 100000; ++line) {
    // The literal is split after \x1b because a hex escape takes every hex digit that follows, and
    // B is one. The running line number makes a lost or repeated stretch show up in the
    // comparison.
    text += "Line " + std::to_string(line) +
            " of the printout\x1b"
            "B\r\n";
  }
  return text;
}

// The texts are std::string so that they can hold zero bytes. In the cases below stored equals
// sent, since a capture translates nothing.
struct CaptureCase {
  const char* name;
  std::string sent;  // before the closing ESC ESC
  std::string stored;
};

// Lets GoogleTest show the case by name in a failure instead of dumping its fields, one of which
// is over 100000 bytes long.
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class Capture : public testing::TestWithParam<CaptureCase> {};

TEST_P(Capture, StoresEverythingBeforeEscEscAndReturnsToTheMenu) {
  Session z88ie;
  start_capture(z88ie);
  z88ie.send_line(GetParam().sent + kEnd);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  // No error screen came between the capture and the menu.
  EXPECT_EQ(z88ie.output().substr(z88ie.output().find(kPrintScreen) - std::string(kClear).size()),
            std::string(kClear) + kPrintScreen + kClear + kMainMenu);
  // Checked apart from the contents because an empty printout must still leave a file, as in
  // NothingBeforeTheEnd.
  ASSERT_TRUE(z88test::file_exists(z88ie.path("z88print.prn")));
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), GetParam().stored);
}

// The second case gives its length, 17, because it holds a zero byte: built from the bare literal,
// the string would stop after 12 bytes. Its escapes come before letters, a carriage return, 0x00,
// 0xff and 0x1a, and none of these pairs may end the capture or be altered.
INSTANTIATE_TEST_SUITE_P(
    Cases, Capture,
    testing::Values(CaptureCase{"EscapeSequenceKept",
                                "ab\x1b"
                                "Ec",
                                "ab\x1b"
                                "Ec"},
                    CaptureCase{"EscapeWithAnyOtherByte",
                                std::string("\x1bN\x1b"
                                            "F\x1bZ\x1b"
                                            "B4\x1b\r\x1b\0\x1b\xff\x1b\x1a",
                                            17),
                                std::string("\x1bN\x1b"
                                            "F\x1bZ\x1b"
                                            "B4\x1b\r\x1b\0\x1b\xff\x1b\x1a",
                                            17)},
                    CaptureCase{"NothingBeforeTheEnd", "", ""},
                    CaptureCase{"EveryOtherByteUnchanged", every_byte_but_escape(),
                                every_byte_but_escape()},
                    CaptureCase{"LongPrintout", long_printout(), long_printout()}),
    [](const testing::TestParamInfo<CaptureCase>& case_info) { return case_info.param.name; });

TEST(PrintCapture, BytesAfterEscEscAreNotPartOfTheCapture) {
  Session z88ie;
  start_capture(z88ie);
  z88ie.send_line("one\x1b\x1b");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  press_key(z88ie, "E");
  ASSERT_TRUE(z88ie.wait_for_screen(kPrintScreen));
  // An ESC pair that straddles the first end would have ended it late.
  z88ie.send_line(
      "\x1b"
      "two\x1b\x1b");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  // The leading ESC is kept as data. Had an ESC been remembered from the first capture, it would
  // have paired with this one and ended the second with nothing stored.
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), "\x1btwo");
}

// The second printout is shorter than the first, so a file written over without being cut would
// still show the old tail. The second capture is opened with a lower-case e, which must work like
// E.
TEST(PrintCapture, ASecondCaptureReplacesTheFirst) {
  Session z88ie;
  start_capture(z88ie);
  z88ie.send_line("a long first printout\r\n\x1b\x1b");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_EQ(read_file(z88ie.path("z88print.prn")), "a long first printout\r\n");
  press_key(z88ie, "e");
  ASSERT_TRUE(z88ie.wait_for_screen(kPrintScreen));
  z88ie.send_line("short\x1b\x1b");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), "short");
}

TEST(PrintCapture, ReplacesAFileLeftFromAnEarlierRun) {
  Session z88ie;
  z88test::write_file(z88ie.path("z88print.prn"), "left from before, and longer");
  start_capture(z88ie);
  // The earlier capture stays whole until the new one has ended at ESC ESC.
  z88ie.send_line("new");
  // Without this wait the old contents could be found intact merely because the program had not
  // yet taken the new bytes.
  ASSERT_TRUE(z88ie.wait_line_drained());
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), "left from before, and longer");
  z88ie.send_line("\x1b\x1b");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), "new");
}

// What is kept can be shorter than what was sent: an ESC that is the last byte before the line
// closes has no partner to decide its meaning and is not stored, so "ab" and ESC leave "ab".
struct LineEndCase {
  const char* name;
  const char* sent;
  const char* kept;
};

void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }

class LineCloses : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineCloses, Reports601AndKeepsWhatCame) {
  Session z88ie;
  start_capture(z88ie);
  z88ie.send_line(GetParam().sent);
  z88ie.close_line();
  ASSERT_TRUE(z88ie.wait_for_screen(kLineEnded)) << z88ie.screen();
  // The file is complete before the user is asked for a key.
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), GetParam().kept);
  press_key(z88ie, "k");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  // The four clears are the first menu, the capture screen, the error screen and the menu again.
  EXPECT_EQ(z88ie.clears(), 4u) << "one error screen only";
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineCloses,
                         testing::Values(LineEndCase{"AfterData",
                                                     "ab\x1b"
                                                     "Ec",
                                                     "ab\x1b"
                                                     "Ec"},
                                         LineEndCase{"RightAfterAnEscape", "ab\x1b", "ab"},
                                         LineEndCase{"BeforeAnyData", "", ""}),
                         [](const testing::TestParamInfo<LineEndCase>& case_info) {
                           return case_info.param.name;
                         });

TEST(PrintCapture, AFileThatCannotBeCreatedIsReportedBeforeTheCaptureScreen) {
  Session z88ie;
  // A directory under the output file's name makes creating the file fail, even for root, whom
  // file permissions would not stop.
  ASSERT_EQ(mkdir(z88ie.path("z88print.prn").c_str(), 0755), 0);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  // Sent before the key, so these bytes are already on the line when the capture fails to start.
  z88ie.send_line("waiting on the line");
  press_key(z88ie, "E");
  ASSERT_TRUE(z88ie.wait_for_screen(kCannotCreate)) << z88ie.screen();
  press_key(z88ie, "k");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(z88ie.output(),
            std::string(kClear) + kMainMenu + kClear + kCannotCreate + kClear + kMainMenu);
  // The failed capture took nothing from the line: the next one gets it all.
  ASSERT_EQ(rmdir(z88ie.path("z88print.prn").c_str()), 0);
  press_key(z88ie, "E");
  ASSERT_TRUE(z88ie.wait_for_screen(kPrintScreen));
  // Only the end mark is sent now, so any text in the file must be what was waiting since before
  // the failed attempt.
  z88ie.send_line(kEnd);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), "waiting on the line");
}

struct WriteFailureCase {
  const char* name;
  std::string sent;
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

constexpr long kRoom = 16;

// The program at its capture screen, with room for only kRoom bytes in a file.
class WriteFails : public testing::TestWithParam<WriteFailureCase> {
 protected:
  // Static because it is called to initialise z88ie_, while the fixture is still being built.
  static SessionOptions with_little_room() {
    SessionOptions options;
    options.file_size_limit = kRoom;
    return options;
  }
  // A fatal failure inside a helper returns only from that helper; the wrapper passes it on, and
  // GoogleTest then skips the test body.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start_capture(z88ie_)); }
  Session z88ie_{with_little_room()};
};

TEST_P(WriteFails, Reports603OnceWhenEscEscEndsTheCapture) {
  z88ie_.send_line(GetParam().sent);
  ASSERT_TRUE(z88ie_.wait_line_drained());
  // The printout is still being taken: the Z88 is not left blocked.
  EXPECT_EQ(z88ie_.screen(), kPrintScreen);
  z88ie_.send_line(kEnd);
  ASSERT_TRUE(z88ie_.wait_for_screen(kCannotWrite)) << z88ie_.screen();
  press_key(z88ie_, "k");
  ASSERT_TRUE(z88ie_.wait_for_screen(kMainMenu)) << z88ie_.screen();
  EXPECT_EQ(z88ie_.clears(), 4u) << "one error screen only";
  EXPECT_EQ(read_file(z88ie_.path("z88print.prn")), GetParam().sent.substr(0, kRoom));
}

// Both faults are reported, the closed line first and the failed write after a key. That makes
// five clears: menu, capture screen, two error screens, menu.
TEST_P(WriteFails, Reports603AfterTheLineEnded) {
  z88ie_.send_line(GetParam().sent);
  z88ie_.close_line();
  ASSERT_TRUE(z88ie_.wait_for_screen(kLineEnded)) << z88ie_.screen();
  press_key(z88ie_, "k");
  ASSERT_TRUE(z88ie_.wait_for_screen(kCannotWrite)) << z88ie_.screen();
  press_key(z88ie_, "k");
  ASSERT_TRUE(z88ie_.wait_for_screen(kMainMenu)) << z88ie_.screen();
  EXPECT_EQ(z88ie_.clears(), 5u);
  EXPECT_EQ(read_file(z88ie_.path("z88print.prn")), GetParam().sent.substr(0, kRoom));
}

// The first text is 26 bytes, over the limit of 16 but small enough for a usual stdio buffer to
// hold until the file is closed. The second overflows such a buffer, so writing fails while bytes
// are still coming in.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFails,
    testing::Values(WriteFailureCase{"FoundWhenTheFileIsClosed",
                                     "a printout of 32 bytes\x1b"
                                     "E.."},
                    WriteFailureCase{"FoundDuringTheCapture", long_printout()}),
    [](const testing::TestParamInfo<WriteFailureCase>& case_info) { return case_info.param.name; });

// The boundary case: 16 bytes in a file limited to 16. The closing ESC ESC is not stored; if it
// were, the file would need 18 bytes and the write would fail.
TEST(PrintCapture, AFitsExactlyPrintoutIsNoWriteFailure) {
  SessionOptions options;
  options.file_size_limit = kRoom;
  Session z88ie(options);
  start_capture(z88ie);
  const std::string sixteen = "0123456789abcdef";
  z88ie.send_line(sixteen + kEnd);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("z88print.prn")), sixteen);
}

}  // namespace
