// What z88ie says on its status line while it works and after: the progress
// of each transfer, the countdown before a send, the last transfer under the
// menu, and the way back from a prompt. A line that delivers its bytes in
// parts, a while apart, shows the progress move.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "console/status_line.h"
#include "harness/bytes.h"
#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "harness/transfer_steps.h"
#include "text/terminal_columns.h"
#include "transfer/transfer_status.h"

namespace {

using z88test::esc;
using z88test::kMainMenu;
using z88test::press_key;
using z88test::Session;
using z88test::SessionOptions;
using z88test::z88_file;

// A send pauses before its first byte: 10 seconds for B and D, 5 for G.
constexpr int kAfterPause = 20000;

// Longer than the quarter of a second between two redraws.
void pause_between_parts() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

// The status line under the menu: the last one drawn after the menu.
std::string menu_status(const Session& z88ie) {
  const std::string raw = z88ie.raw_output();
  const size_t menu = raw.rfind(kMainMenu);
  if (menu == std::string::npos) return "<no menu>";
  const auto lines = z88test::status_lines(std::string_view(raw).substr(menu));
  return lines.empty() ? "" : lines.back();
}

bool wait_for_menu_status(Session& z88ie, const std::string& text) {
  for (int i = 0; i < 100; ++i) {
    if (z88ie.screen() == kMainMenu && menu_status(z88ie) == text) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(ReceiveStatus, CountsTheBytesAsTheyComeThenNamesTheFileUnderTheMenu) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, 'A'));
  z88ie.mark();
  z88ie.send_line(esc("N") + ":RAM.0/NOTE.TXT" + esc("F") + std::string(1000, 'a'));
  ASSERT_TRUE(z88ie.wait_line_drained());
  pause_between_parts();
  z88ie.send_line(std::string(500, 'b') + "\r");
  ASSERT_TRUE(z88ie.wait_for_status("Receiving :RAM.0/NOTE.TXT: 1,501 bytes"))
      << testing::PrintToString(z88ie.status_lines());
  z88ie.send_line(esc("E"));
  // The host file's bytes: the text mode's CR became CR LF.
  EXPECT_TRUE(wait_for_menu_status(z88ie, "Last transfer: received NOTE.TXT, 1,502 bytes"))
      << menu_status(z88ie);
}

// A name of 34 wide characters takes 68 columns: with it whole, the line
// would not fit 80 columns and would wrap, and each redraw would then start
// a line further down until the menu scrolled away. Every status line drawn
// fits, with the name cut.
TEST(ReceiveStatus, AWideNameIsCutToTheTerminalsColumns) {
  SessionOptions options;
  options.console_columns = 80;
  Session z88ie(options);
  std::string name;
  for (int i = 0; i < 34; ++i) name += "\xe4\xb8\xad";
  ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, 'C'));
  z88ie.mark();
  z88ie.send_line(esc("N") + name + esc("F") + std::string(1000, 'a'));
  ASSERT_TRUE(z88ie.wait_line_drained());
  pause_between_parts();
  z88ie.send_line(std::string(500, 'b'));
  ASSERT_TRUE(z88ie.wait_for_status("1,500 bytes")) << testing::PrintToString(z88ie.status_lines());
  z88ie.send_line(esc("E"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  const std::string cut = shortened(name, 24);
  ASSERT_TRUE(wait_for_menu_status(z88ie, "Last transfer: received " + cut + ", 1,500 bytes"))
      << menu_status(z88ie);
  const auto lines = z88ie.status_lines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_LT(text_columns(line), 80u) << line;
  // The rate may follow the bytes.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.starts_with("Receiving " + cut + ": 1,500 bytes");
  })) << testing::PrintToString(lines);
  EXPECT_EQ(z88test::read_file(z88ie.path(name)), std::string(1000, 'a') + std::string(500, 'b'));
}

TEST(CaptureStatus, NamesTheFileComingInAndCountsTheFiles) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::start_capture(z88ie, "backup.z88"));
  z88ie.mark();
  const std::string first = z88_file(":RAM.0/A.TXT", "first\r");
  const std::string second = esc("N") + ":RAM.0/B.TXT" + esc("F") + "second";
  z88ie.send_line(first);
  ASSERT_TRUE(z88ie.wait_line_drained());
  pause_between_parts();
  z88ie.send_line(second);
  ASSERT_TRUE(z88ie.wait_line_drained());
  pause_between_parts();
  z88ie.send_line("\r" + esc("E") + esc("Z"));
  const std::string whole = first + second + "\r" + esc("E") + esc("Z");
  // The second file is the one coming in: its number, the batch's bytes.
  ASSERT_TRUE(z88ie.wait_for_status("Batch: file 2: :RAM.0/B.TXT; " +
                                    std::to_string(first.size() + second.size()) + " bytes so far"))
      << testing::PrintToString(z88ie.status_lines());
  EXPECT_TRUE(wait_for_menu_status(z88ie, "Last transfer: captured 2 files, " +
                                              std::to_string(whole.size()) +
                                              " bytes, into backup.z88"))
      << menu_status(z88ie);
  EXPECT_EQ(z88test::read_file(z88ie.path("backup.z88")), whole);
}

// A capture whose file cannot take more reads the rest of the batch before
// it shows the error, and says meanwhile why it goes on reading.
TEST(CaptureStatus, SaysWhyItReadsOnAfterAFailedWrite) {
  SessionOptions options;
  options.file_size_limit = 10;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(z88test::start_capture(z88ie, "backup.z88"));
  z88ie.mark();
  z88ie.send_line(z88_file(":RAM.0/BIG.TXT", std::string(20000, 'x')));
  ASSERT_TRUE(z88ie.wait_for_status("Reading the rest of the batch so that the Z88 can finish: "))
      << testing::PrintToString(z88ie.status_lines());
  EXPECT_EQ(z88ie.screen(), "Initiate transfer from Z88 now ...\n\n");
  z88ie.send_line(esc("Z"));
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::error_screen(kBatchSaveWriteFailed)));
  EXPECT_TRUE(z88ie.wait_for_status("backup.z88: " + std::string(strerror(EFBIG))))
      << testing::PrintToString(z88ie.status_lines());
  ASSERT_NO_FATAL_FAILURE(press_key(z88ie, "k"));
  EXPECT_TRUE(wait_for_menu_status(z88ie, "")) << menu_status(z88ie);
}

TEST(PrintStatus, CountsThePrinterOutput) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::start_print_capture(z88ie));
  z88ie.mark();
  z88ie.send_line("page one\r\n");
  ASSERT_TRUE(z88ie.wait_line_drained());
  pause_between_parts();
  z88ie.send_line("page two\r\n" + esc("\x1b"));
  ASSERT_TRUE(z88ie.wait_for_status("Printer output: 20 bytes so far"))
      << testing::PrintToString(z88ie.status_lines());
  EXPECT_TRUE(wait_for_menu_status(
      z88ie, "Last transfer: captured printer output, 20 bytes, into z88print.prn"))
      << menu_status(z88ie);
}

// The countdown says what to do on the Z88 each second, and points out a
// name the Z88 will cut; the send goes on under the name as typed.
TEST(SendStatus, CountsDownWarnsOfTheNameShowsTheShareAndNamesTheFile) {
  Session z88ie;
  z88test::write_file(z88ie.path("sub_dir_note.txt"), "hello\n");
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(
      z88ie, "D", "\nHost -> Z88 binary file transfer\n\nHost file to transfer : "));
  z88ie.mark();
  z88ie.type("sub_dir_note.txt\r");
  ASSERT_TRUE(z88ie.wait_for_line_ending(esc("Z"), kAfterPause));
  EXPECT_EQ(z88ie.line_received(),
            esc("N") + "sub_dir_note.txt" + esc("F") + "hello" + esc("B0A") + esc("Z"));
  ASSERT_TRUE(wait_for_menu_status(z88ie, "Last transfer: sent sub_dir_note.txt, 6 bytes"))
      << menu_status(z88ie);
  const auto lines = z88ie.status_lines();
  for (int left = 10; left >= 1; --left) {
    // The fullest form is too wide for the console's 100 columns with the
    // keys: the warning and the keys stay, the wording is shorter.
    const std::string countdown = "Choose Receive now: sending in " + std::to_string(left) +
                                  " s; the Z88 will store it as sub; Enter sends now, Esc cancels";
    EXPECT_NE(std::find(lines.begin(), lines.end(), countdown), lines.end())
        << countdown << "\n"
        << testing::PrintToString(lines);
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Sending sub_dir_note.txt: 6 of 6 bytes, 100%"),
            lines.end())
      << testing::PrintToString(lines);
}

TEST(BatchSendStatus, CountsDownWithTheWayRoundTheZ88sFaultAndCountsTheFiles) {
  Session z88ie;
  const std::string batch =
      z88_file(":RAM.0/A.TXT", "one\r") + z88_file(":RAM.0/B.TXT", "two\r") + esc("Z");
  z88test::write_file(z88ie.path("backup.z88"), batch);
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "G", "Batch File to send: "));
  z88ie.mark();
  z88ie.type("backup.z88\r");
  ASSERT_TRUE(z88ie.wait_for_line_ending(esc("Z"), kAfterPause));
  EXPECT_EQ(z88ie.line_received(), batch);
  ASSERT_TRUE(wait_for_menu_status(
      z88ie,
      "Last transfer: sent 2 files, " + std::to_string(batch.size()) + " bytes, from backup.z88"))
      << menu_status(z88ie);
  const auto lines = z88ie.status_lines();
  for (int left = 5; left >= 1; --left) {
    // The fullest form is too wide for the console's 100 columns.
    const std::string countdown = "Choose Batch receive now: sending in " + std::to_string(left) +
                                  " s; leave and reopen Import/Export first if you sent from it";
    EXPECT_NE(std::find(lines.begin(), lines.end(), countdown), lines.end())
        << countdown << "\n"
        << testing::PrintToString(lines);
  }
}

// The countdowns as wide and as narrow terminals show them: the fullest
// form that fits, and the warning about the Z88's Batch receive as long as
// there is room for it.
TEST(Countdowns, TakeTheFullestFormThatFits) {
  EXPECT_EQ(fitted_status_text(send_countdown("NOTE.TXT", 7), 80),
            "Choose Receive in the Z88's Import/Export now: sending in 7 s");
  EXPECT_EQ(fitted_status_text(send_countdown("NOTE.TXT", 7), 40), "Receive on the Z88 now: 7 s");
  EXPECT_EQ(fitted_status_text(batch_countdown(5), 200),
            "Choose Batch receive in the Z88's Import/Export now: sending in 5 s; leave and "
            "reopen Import/Export first if you sent from it");
  EXPECT_EQ(fitted_status_text(batch_countdown(5), 80),
            "Batch receive in 5 s; leave and reopen Import/Export first if you sent from it");
  EXPECT_EQ(fitted_status_text(batch_countdown(5), 40), "Batch receive now: 5 s");
}

// A file that is no whole batch is sent all the same, but every form of
// the countdown warns of it, with the fault where there is room.
TEST(Countdowns, WarnOfAFileThatIsNoWholeBatch) {
  const std::string fault = "at byte 15: the file ends inside a file's data";
  EXPECT_EQ(fitted_status_text(batch_countdown(5, false, fault), 300),
            "Choose Batch receive in the Z88's Import/Export now: sending in 5 s; leave and "
            "reopen Import/Export first if you sent from it; warning: no whole batch (at byte "
            "15: the file ends inside a file's data)");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, false, fault), 100),
            "Batch receive now: 5 s; warning: no whole batch (at byte 15: the file ends inside a "
            "file's data)");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, false, fault), 80),
            "Choose Batch receive now: sending in 5 s; warning: no whole batch");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, true, fault), 100),
            "Choose Batch receive now: sending in 5 s; warning: no whole batch; Enter sends now, "
            "Esc cancels");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, true, fault), 80),
            "Choose Batch receive now: sending in 5 s; warning: no whole batch");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, true, fault), 50),
            "Batch receive now: 5 s; warning: no whole batch");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, true, fault), 40),
            "Batch receive now: 5 s; warning: no who");
}

// Key G sends a capture cut short as it is, warning of it while it counts
// down.
TEST(BatchSendStatus, WarnsOfACutCaptureAndSendsItAsItIs) {
  Session z88ie;
  const std::string cut = z88_file(":RAM.0/A.TXT", "one\r").substr(0, 20);
  z88test::write_file(z88ie.path("cut.z88"), cut);
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "G", "Batch File to send: "));
  z88ie.type("cut.z88\r");
  ASSERT_TRUE(z88ie.wait_for_line(cut.size(), kAfterPause));
  ASSERT_TRUE(wait_for_menu_status(z88ie, "Last transfer: sent 1 file, 20 bytes, from cut.z88"))
      << menu_status(z88ie);
  EXPECT_EQ(z88ie.line_received(), cut);
  const auto lines = z88ie.status_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Choose Batch receive now: sending in 3 s; warning: no whole batch; Enter "
                      "sends now, Esc cancels"),
            lines.end())
      << testing::PrintToString(lines);
}

// Where Enter and Esc act on the countdown, it says so as long as there is
// room: before a fuller wording, never in the place of a warning.
TEST(Countdowns, NameTheKeysWhereTheyFit) {
  EXPECT_EQ(fitted_status_text(send_countdown("NOTE.TXT", 7, true), 100),
            "Choose Receive in the Z88's Import/Export now: sending in 7 s; Enter sends now, Esc "
            "cancels");
  EXPECT_EQ(fitted_status_text(send_countdown("NOTE.TXT", 7, true), 80),
            "Receive on the Z88 now: 7 s; Enter sends now, Esc cancels");
  EXPECT_EQ(fitted_status_text(send_countdown("NOTE.TXT", 7, true), 40),
            "Receive on the Z88 now: 7 s");
  EXPECT_EQ(fitted_status_text(send_countdown("sub_dir_note.txt", 7, true), 80),
            "Choose Receive now: sending in 7 s; the Z88 will store it as sub");
  EXPECT_EQ(fitted_status_text(send_countdown("sub_dir_note.txt", 7, true), 40),
            "7 s; the Z88 will store it as sub");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, true), 200),
            "Choose Batch receive in the Z88's Import/Export now: sending in 5 s; leave and "
            "reopen Import/Export first if you sent from it; Enter sends now, Esc cancels");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, true), 80),
            "Batch receive in 5 s; leave and reopen Import/Export first if you sent from it");
  EXPECT_EQ(fitted_status_text(batch_countdown(5, true), 60),
            "Batch receive now: 5 s; Enter sends now, Esc cancels");
}

// F counts the file coming in as the one it is, and the batch's bytes.
TEST(CaptureProgress, NumbersTheFileComingIn) {
  EXPECT_EQ(fitted_status_text(capture_progress(0, "", 3), 80), "Batch: 3 bytes");
  EXPECT_EQ(fitted_status_text(capture_progress(1, ":RAM.0/A.TXT", 20), 80),
            "Batch: file 1: :RAM.0/A.TXT; 20 bytes so far");
  EXPECT_EQ(fitted_status_text(capture_progress(2, ":RAM.0/NOTE.TXT", 1234), 80),
            "Batch: file 2: :RAM.0/NOTE.TXT; 1,234 bytes so far");
  EXPECT_EQ(fitted_status_text(capture_progress(12, ":RAM.0/NOTE.TXT", 1234), 40),
            "Batch: file 12; 1,234 bytes so far");
}

TEST(NameWarning, SaysWhatTheZ88DoesWithANameItCannotStoreAsTyped) {
  EXPECT_EQ(name_warning("NOTE.TXT"), "");
  EXPECT_EQ(name_warning(":RAM.0/DOCS/NOTE.TXT"), "");
  EXPECT_EQ(name_warning("sub_dir_note.txt"), "the Z88 will store it as sub");
  EXPECT_EQ(name_warning(":RAM.0/SP ACE.TXT"), "the Z88 will store it as :RAM.0/SP");
  EXPECT_EQ(name_warning("averylongname.txt"), "the Z88 will refuse this name: \"Bad filename\"");
  EXPECT_EQ(name_warning("note.text"), "the Z88 will refuse this name: \"Bad filename\"");
  EXPECT_EQ(name_warning("a..b"), "the Z88 will refuse this name: \"Bad filename\"");
  EXPECT_EQ(
      name_warning(std::string(":RAM.0/") + "ABCDEFGH/ABCDEFGH/ABCDEFGH/ABCDEFGH/ABCDEFGH.TXT"),
      "the Z88 will refuse a name of 50 characters or more: \"Poor data received\"");
}

// After an error screen the menu says nothing of a last transfer; H and J,
// which transfer nothing, leave what it said.
TEST(LastTransfer, IsGoneAfterAnErrorAndStaysOverCatalogAndOptions) {
  Session z88ie;
  z88test::write_file(z88ie.path("backup.z88"), z88_file(":RAM.0/A.TXT", "one\r") + esc("Z"));
  ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, 'C'));
  z88ie.send_line(z88_file(":RAM.0/NOTE.TXT", "abc"));
  const std::string last = "Last transfer: received NOTE.TXT, 3 bytes";
  ASSERT_TRUE(wait_for_menu_status(z88ie, last)) << menu_status(z88ie);

  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "H", "Batch File to Catalog : "));
  z88ie.type("backup.z88\r");
  ASSERT_TRUE(z88ie.wait_for("Total of"));
  ASSERT_NO_FATAL_FAILURE(press_key(z88ie, "k"));
  EXPECT_TRUE(wait_for_menu_status(z88ie, last)) << menu_status(z88ie);

  ASSERT_NO_FATAL_FAILURE(press_key(z88ie, "J"));
  ASSERT_TRUE(z88ie.wait_for("Q) Quit to previous menu"));
  ASSERT_NO_FATAL_FAILURE(press_key(z88ie, "Q"));
  EXPECT_TRUE(wait_for_menu_status(z88ie, last)) << menu_status(z88ie);

  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(
      z88ie, "B", "\nHost -> Z88 text file transfer\n\nHost file to transfer : "));
  z88ie.type("nosuch.txt\r");
  ASSERT_NO_FATAL_FAILURE(z88test::expect_error_then_menu(z88ie, kInputCannotOpen));
  EXPECT_TRUE(wait_for_menu_status(z88ie, "")) << menu_status(z88ie);
}

// The launcher describes the line it opened; the menu shows it, with the
// transfer mode, until the first transfer.
TEST(LineStatus, ShowsTheLauncher_sDescriptionUntilATransfer) {
  SessionOptions options;
  options.environment = {"Z88IE_LINE=/dev/ttyUSB0, 9600 baud, RTS/CTS"};
  Session z88ie(options);
  EXPECT_TRUE(
      wait_for_menu_status(z88ie, "Line: /dev/ttyUSB0, 9600 baud, RTS/CTS, 7-bit transfers"))
      << menu_status(z88ie);
  ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, 'C'));
  z88ie.send_line(z88_file(":RAM.0/NOTE.TXT", "abc"));
  EXPECT_TRUE(wait_for_menu_status(z88ie, "Last transfer: received NOTE.TXT, 3 bytes"))
      << menu_status(z88ie);
}

// J changes the mode the line under the menu names, and it stays named over
// a catalog, which transfers nothing.
TEST(LineStatus, NamesTheModeThatJSets) {
  SessionOptions options;
  options.environment = {"Z88IE_LINE=/dev/ttyUSB0, 9600 baud"};
  Session z88ie(options);
  z88test::write_file(z88ie.path("backup.z88"), z88_file(":RAM.0/A.TXT", "one\r") + esc("Z"));
  ASSERT_TRUE(wait_for_menu_status(z88ie, "Line: /dev/ttyUSB0, 9600 baud, 7-bit transfers"))
      << menu_status(z88ie);
  for (const auto& [key, mode] : {std::pair{"B", "8-bit"}, std::pair{"A", "7-bit"}}) {
    z88ie.mark();
    ASSERT_NO_FATAL_FAILURE(press_key(z88ie, "J"));
    ASSERT_TRUE(z88ie.wait_for("Q) Quit to previous menu"));
    ASSERT_NO_FATAL_FAILURE(press_key(z88ie, key));
    ASSERT_NO_FATAL_FAILURE(press_key(z88ie, "Q"));
    EXPECT_TRUE(wait_for_menu_status(
        z88ie, std::string("Line: /dev/ttyUSB0, 9600 baud, ") + mode + " transfers"))
        << menu_status(z88ie);
  }
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "H", "Batch File to Catalog : "));
  z88ie.type("backup.z88\r");
  ASSERT_TRUE(z88ie.wait_for("Total of"));
  ASSERT_NO_FATAL_FAILURE(press_key(z88ie, "k"));
  EXPECT_TRUE(wait_for_menu_status(z88ie, "Line: /dev/ttyUSB0, 9600 baud, 7-bit transfers"))
      << menu_status(z88ie);
}

TEST(LineStatus, NoneWithoutTheLauncher_sDescription) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  EXPECT_EQ(menu_status(z88ie), "");
}

struct PromptCase {
  const char* key;
  const char* prompt;
};

class WayBack : public testing::TestWithParam<PromptCase> {};

// Esc, then Enter: the menu at once, no error, nothing opened, made or sent.
TEST_P(WayBack, EscThenEnterAtThePromptReturnsToTheMenu) {
  Session z88ie;
  z88test::write_file(z88ie.path("keep"), "");
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, GetParam().key, GetParam().prompt));
  const size_t clears = z88ie.clears();
  z88ie.type("\x1b\r");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(z88ie.clears(), clears + 1);  // the menu's own clear, no screen between
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(z88ie.line_received(), "");
  EXPECT_EQ(z88test::files_in(z88ie.directory()), (z88test::Files{{"keep", ""}}));
  EXPECT_EQ(menu_status(z88ie), "");
  // And the menu takes keys again.
  ASSERT_NO_FATAL_FAILURE(press_key(z88ie, "X"));
  EXPECT_EQ(z88ie.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, WayBack,
    testing::Values(PromptCase{"B", "\nHost -> Z88 text file transfer\n\nHost file to transfer : "},
                    PromptCase{"D",
                               "\nHost -> Z88 binary file transfer\n\nHost file to transfer : "},
                    PromptCase{"F", "Batch Save File : "}, PromptCase{"G", "Batch File to send: "},
                    PromptCase{"H", "Batch File to Catalog : "}),
    [](const testing::TestParamInfo<PromptCase>& case_info) {
      return std::string(case_info.param.key);
    });

}  // namespace

namespace {

std::string read_all(int fd) {
  std::string bytes;
  char block[4096];
  for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
    bytes.append(block, static_cast<size_t>(n));
  return bytes;
}

// Scripts see the screens alone: with standard output a pipe, a run with a
// transfer, an error and the launcher's description of the line writes
// exactly what it wrote before there were status lines.
TEST(StatusLinesOnAPipe, LeaveTheOutputAsItWas) {
  z88test::TempDirectory scratch;
  const std::string keys = scratch.path("keys");
  z88test::write_file(keys, "CBnosuch.txt\nX");
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  SessionOptions options;
  options.standard_input = keys;
  options.standard_output = pipe_ends[1];
  options.environment = {"Z88IE_LINE=/dev/ttyUSB0, 9600 baud, RTS/CTS"};
  std::string shown;
  {
    Session z88ie(options);
    z88ie.send_line(z88_file(":RAM.0/NOTE.TXT", "abc"));
    close(pipe_ends[1]);
    EXPECT_EQ(z88ie.wait_exit(), 0);
    shown = read_all(pipe_ends[0]);
  }
  close(pipe_ends[0]);
  const std::string menu = std::string("\f") + kMainMenu;
  EXPECT_EQ(shown, menu +
                       "\f\nZ88 -> Host binary file transfer\n\n"
                       "Go into Import/Export and send file (single)\n" +
                       menu + "\f\nHost -> Z88 text file transfer\n\nHost file to transfer : \f" +
                       z88test::error_screen(kInputCannotOpen) + menu + "\f");
}

}  // namespace
