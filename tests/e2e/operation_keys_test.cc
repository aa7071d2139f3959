// Keys pressed while an operation runs: what was typed during it is dropped
// when it ends, so that the menu takes only keys pressed at the menu; Esc
// leaves a wait for the Z88 or a countdown before a send, with nothing made
// and nothing sent; Enter cuts a countdown short. After each, the next
// operation works.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/linux_only.h"
#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"
#include "harness/transfer_steps.h"
#include "z88/stream_bytes.h"

namespace {

using z88test::esc;
using z88test::Files;
using z88test::kMainMenu;
using z88test::press_key;
using z88test::Session;
using z88test::z88_file;

constexpr const char* kEscape = "\x1b";

// A binary receive that works: the program is at the menu and takes keys.
void expect_a_receive_works(Session& z88ie) {
  ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, 'C'));
  z88ie.send_line(z88_file(":RAM.0/AFTER.BIN", "after"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(z88test::read_file(z88ie.path("AFTER.BIN")), "after");
}

// Waits until the menu is back and reads a key, after the drop of what was
// typed before it.
void expect_menu(Session& z88ie) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
}

// A D typed while A waits would open D's prompt afterwards, an X typed while
// the file comes in would end the program.
TEST(TypeAhead, DuringAReceiveIsDroppedAndTheMenuThenWorks) {
  Z88_NEEDS_LINUX("/proc");
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, 'A'));
  ASSERT_TRUE(z88ie.wait_until_polling(2));  // the line, and the keys
  ASSERT_TRUE(z88ie.type_and_wait_read("D"));
  z88ie.send_line(esc("N") + ":RAM.0/NOTE.TXT" + esc("F") + "first part\r");
  ASSERT_TRUE(z88ie.wait_line_drained());
  z88ie.mark();
  z88ie.type_unread("X");
  z88ie.send_line("second part\r" + esc("E"));
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  // Nor was it echoed over the transfer's screen.
  const std::string output = z88ie.output();
  const size_t screen = output.rfind("Go into Import/Export");
  EXPECT_EQ(output.substr(screen, output.find(kMainMenu, screen) - screen).find('X'),
            std::string::npos)
      << output;
  EXPECT_EQ(z88test::read_file(z88ie.path("NOTE.TXT")), "first part\r\nsecond part\r\n");
  ASSERT_NO_FATAL_FAILURE(expect_a_receive_works(z88ie));
}

TEST(TypeAhead, DuringACountdownIsDroppedAndTheMenuThenWorks) {
  Session z88ie;
  z88test::write_file(z88ie.path("note.txt"), "hi\n");
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(
      z88ie, "B", "\nHost -> Z88 text file transfer\n\nHost file to transfer : "));
  z88ie.type("note.txt\r");
  ASSERT_TRUE(z88ie.wait_for_status("sending in"));
  z88ie.type("X");
  // The countdown takes nothing but Enter and Esc: the send waits the pause.
  ASSERT_TRUE(z88ie.wait_for_line_ending(esc("Z"), 20000));
  EXPECT_EQ(z88ie.line_received(), esc("N") + "note.txt" + esc("F") + "hi\r" + esc("Z"));
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  ASSERT_NO_FATAL_FAILURE(expect_a_receive_works(z88ie));
}

struct WaitCase {
  const char* name;
  char key;
  Files before;  // the directory before the operation, and after Esc
};

void PrintTo(const WaitCase& wait, std::ostream* out) { *out << wait.name; }

const WaitCase kWaits[] = {
    {"TextReceive", 'A', {}},  {"BinaryReceive", 'C', {}},
    {"PrintCapture", 'E', {}}, {"PrintCaptureOverAnEarlierOne", 'E', {{"z88print.prn", "earlier"}}},
    {"BatchCapture", 'F', {}}, {"BatchCaptureOverAnOldBatch", 'F', {{"backup.z88", "old batch"}}},
};

class EscWhileWaiting : public testing::TestWithParam<WaitCase> {};

// Esc before the Z88's first byte: the menu at once, no error screen, and
// no file made (an old one stays as it was).
TEST_P(EscWhileWaiting, ReturnsToTheMenuWithNothingMade) {
  Z88_NEEDS_LINUX("/proc");
  const WaitCase& wait = GetParam();
  Session z88ie;
  for (const auto& [name, bytes] : wait.before) z88test::write_file(z88ie.path(name), bytes);
  ASSERT_NO_FATAL_FAILURE(z88test::start_writing_operation(z88ie, wait.key, "backup.z88"));
  ASSERT_TRUE(z88ie.wait_until_polling(2));  // the line, and the keys
  const size_t clears = z88ie.clears();
  z88ie.type(kEscape);
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  EXPECT_EQ(z88ie.clears(), clears + 1);  // the menu's own clear, no error screen
  EXPECT_EQ(z88test::files_in(z88ie.directory()), wait.before);
  ASSERT_NO_FATAL_FAILURE(expect_a_receive_works(z88ie));
}

INSTANTIATE_TEST_SUITE_P(Waits, EscWhileWaiting, testing::ValuesIn(kWaits),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// What a Z88 puts on the line outside any file: its power-up, the XON it
// sends before each file, an XOFF of its handshake.
const std::string kOutsideFiles = std::string(kPowerUp) + static_cast<char>(XON) +
                                  static_cast<char>(XOFF) + static_cast<char>(XON);

struct OutsideFilesCase {
  const char* name;
  char key;
  std::string sent;  // what the Z88 then sends
  Files made;        // and what it makes
};

void PrintTo(const OutsideFilesCase& wait, std::ostream* out) { *out << wait.name; }

const OutsideFilesCase kAfterOutsideFiles[] = {
    {"TextReceive", 'A', z88_file(":RAM.0/NOTE.TXT", "hi\r"), {{"NOTE.TXT", "hi\r\n"}}},
    {"BinaryReceive", 'C', z88_file(":RAM.0/NOTE.BIN", "hi\r"), {{"NOTE.BIN", "hi\r"}}},
    // Every byte is the printout's, those before it too.
    {"PrintCapture", 'E', "printed" + esc("\x1b"), {{"z88print.prn", kOutsideFiles + "printed"}}},
    // The batch file holds what came before the first file as well.
    {"BatchCapture",
     'F',
     z88_file(":RAM.0/A.TXT", "one") + esc("Z"),
     {{"backup.z88", kOutsideFiles + z88_file(":RAM.0/A.TXT", "one") + esc("Z")}}},
};

class EscAfterBytesOutsideFiles : public testing::TestWithParam<OutsideFilesCase> {
 protected:
  // Starts the operation and puts the bytes outside files on the line; the
  // operation has taken them and waits on, for the line and the keys, with
  // the terminal handing over each key unechoed.
  void start_and_send_outside_files(Session& z88ie) {
    ASSERT_NO_FATAL_FAILURE(z88test::start_writing_operation(z88ie, GetParam().key, "backup.z88"));
    ASSERT_TRUE(z88ie.wait_until_polling(2));
    z88ie.send_line(kOutsideFiles);
    ASSERT_TRUE(z88ie.wait_line_drained());
    ASSERT_TRUE(z88ie.wait_until_polling(2));  // the line, and the keys
    EXPECT_EQ(z88ie.console_settings().c_lflag & (ICANON | ECHO), 0u);
  }
};

// A Z88 switched on, or one that has sent its XON, has begun no file: Esc
// still leads back to the menu at once, nothing made and nothing echoed.
TEST_P(EscAfterBytesOutsideFiles, ReturnsToTheMenuWithNothingMade) {
  Z88_NEEDS_LINUX("/proc");
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_and_send_outside_files(z88ie));
  const size_t clears = z88ie.clears();
  z88ie.type(kEscape);
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  EXPECT_EQ(z88ie.clears(), clears + 1);  // the menu's own clear, no error screen
  EXPECT_EQ(z88test::files_in(z88ie.directory()), Files{});
  EXPECT_EQ(z88ie.raw_output().find("^["), std::string::npos) << z88ie.raw_output();
  ASSERT_NO_FATAL_FAILURE(expect_a_receive_works(z88ie));
}

// The file that follows those bytes is taken as ever.
TEST_P(EscAfterBytesOutsideFiles, LeavesTheTransferThatFollowsThemAsEver) {
  Z88_NEEDS_LINUX("/proc");
  const OutsideFilesCase& c = GetParam();
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_and_send_outside_files(z88ie));
  z88ie.send_line(c.sent);
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  EXPECT_EQ(z88test::files_in(z88ie.directory()), c.made);
  ASSERT_NO_FATAL_FAILURE(expect_a_receive_works(z88ie));
}

// More of them than the program reads ahead at once: none is lost, though
// the wait gives up the chance of Esc then.
TEST(EscAfterBytesOutsideFiles, LosesNoneOfMoreThanTheReadAhead) {
  Z88_NEEDS_LINUX("/proc");
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::start_capture(z88ie, "backup.z88"));
  ASSERT_TRUE(z88ie.wait_until_polling(2));
  const std::string batch =
      std::string(70000, static_cast<char>(XON)) + z88_file(":RAM.0/A.TXT", "one") + esc("Z");
  z88ie.send_line(batch);
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  EXPECT_EQ(z88test::read_file(z88ie.path("backup.z88")), batch);
}

INSTANTIATE_TEST_SUITE_P(Waits, EscAfterBytesOutsideFiles, testing::ValuesIn(kAfterOutsideFiles),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Once the Z88 sends, Esc is nothing to the receive: the file comes whole.
TEST(EscWhileWaiting, ChangesNothingOnceBytesFlow) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, 'C'));
  z88ie.send_line(esc("N") + ":RAM.0/NOTE.BIN" + esc("F") + "abc");
  ASSERT_TRUE(z88ie.wait_line_drained());
  z88ie.type(kEscape);
  z88ie.send_line("def" + esc("E"));
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  EXPECT_EQ(z88test::read_file(z88ie.path("NOTE.BIN")), "abcdef");
  ASSERT_NO_FATAL_FAILURE(expect_a_receive_works(z88ie));
}

struct CountdownCase {
  const char* name;
  const char* key;
  const char* prompt;
  std::string file;  // the host file sent, and what goes on the line
  std::string sent;
};

void PrintTo(const CountdownCase& countdown, std::ostream* out) { *out << countdown.name; }

const std::string kBatch = z88_file(":RAM.0/A.TXT", "one\r") + esc("Z");

const CountdownCase kCountdowns[] = {
    {"TextSend", "B", "\nHost -> Z88 text file transfer\n\nHost file to transfer : ", "hi\n",
     esc("N") + "note.txt" + esc("F") + "hi\r" + esc("Z")},
    {"BinarySend", "D", "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ", "hi\n",
     esc("N") + "note.txt" + esc("F") + "hi" + esc("B0A") + esc("Z")},
    {"BatchSend", "G", "Batch File to send: ", kBatch, kBatch},
};

class KeysInACountdown : public testing::TestWithParam<CountdownCase> {
 protected:
  // From the menu, starts the send of note.txt and waits for its countdown.
  void start_send(Session& z88ie) {
    ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, GetParam().key, GetParam().prompt));
    z88ie.mark();
    z88ie.type("note.txt\r");
    ASSERT_TRUE(z88ie.wait_for_status("sending in"));
  }
};

// Esc: the menu with nothing sent; the same send again, with Enter, goes at
// once, and the line holds that one send alone.
TEST_P(KeysInACountdown, EscCancelsAndEnterSendsAtOnce) {
  const CountdownCase& countdown = GetParam();
  Session z88ie;
  z88test::write_file(z88ie.path("note.txt"), countdown.file);
  ASSERT_NO_FATAL_FAILURE(start_send(z88ie));
  const size_t clears = z88ie.clears();
  z88ie.type(kEscape);
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  EXPECT_EQ(z88ie.clears(), clears + 1);  // no error screen

  ASSERT_NO_FATAL_FAILURE(start_send(z88ie));
  z88ie.type("\r");
  ASSERT_TRUE(z88ie.wait_for_line_ending(esc("Z")));
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
  EXPECT_EQ(z88ie.line_received(), countdown.sent);
  // Cut short: the countdown never came down to its last second.
  const auto lines = z88ie.status_lines();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(" 1 s") != std::string::npos;
  })) << testing::PrintToString(lines);
  ASSERT_NO_FATAL_FAILURE(expect_a_receive_works(z88ie));
}

INSTANTIATE_TEST_SUITE_P(Countdowns, KeysInACountdown, testing::ValuesIn(kCountdowns),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The countdown says what the keys do, where the width leaves room for it.
TEST(KeysInACountdown, AreNamedOnTheCountdown) {
  Session z88ie;
  z88test::write_file(z88ie.path("note.txt"), "hi\n");
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(
      z88ie, "D", "\nHost -> Z88 binary file transfer\n\nHost file to transfer : "));
  z88ie.type("note.txt\r");
  EXPECT_TRUE(z88ie.wait_for_status(
      "Choose Receive in the Z88's Import/Export now: sending in 10 s; Enter sends now, Esc "
      "cancels"))
      << testing::PrintToString(z88ie.status_lines());
  z88ie.type(kEscape);
  ASSERT_NO_FATAL_FAILURE(expect_menu(z88ie));
}

}  // namespace
