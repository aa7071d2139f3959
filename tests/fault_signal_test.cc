// Ctrl-C and SIGTERM at each point where the program waits: it ends with
// 128 + the signal, the console's settings are as they were before it ran,
// and a file being written is closed holding what arrived.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <tuple>

#include "harness/menu_steps.h"
#include "harness/session.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::esc;
using z88test::Files;
using z88test::kMainMenu;
using z88test::Session;

struct WaitingPoint {
  const char* name;
  std::function<void(Session&)> reach;  // brings the program to the wait
  Files kept;                           // the directory after the end
};

void PrintTo(const WaitingPoint& point, std::ostream* out) { *out << point.name; }

const std::string kReceived = esc("N:RAM.0/PART.BIN") + esc("Fabc") + esc("B41");
const std::string kCaptured = "\x11" + esc("NONE") + esc("Fdata") + esc("B41");
const std::string kPrinted = "page one\r\n" + esc("E") + "\x0c";
const std::string kBatch = esc("NONE") + esc("Fx") + esc("E") + esc("Z");

void at_menu(Session& z88ie) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_TRUE(z88ie.wait_for_key_read());
}

// Types `key` and then `word` at the prompt that key leads to.
void answer_prompt(Session& z88ie, const char* key, const char* prompt, const char* word) {
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, key, prompt));
  z88ie.type(word);
}

const WaitingPoint kWaitingPoints[] = {
    {"MenuKey", at_menu, {}},
    {"ReceiveBeforeTheHeader",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
       ASSERT_TRUE(z88ie.wait_until_polling(1));
     },
     {}},
    {"ReceiveInTheData",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
       z88ie.send_line(kReceived);
       ASSERT_TRUE(z88ie.wait_line_drained());
       ASSERT_TRUE(z88ie.wait_until_polling(1));
     },
     {{"PART.BIN", "abcA"}}},
    {"CapturePrompt",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(answer_prompt(z88ie, "F", "Batch Save File : ", ""));
       ASSERT_TRUE(z88ie.wait_until_polling(1));
     },
     {}},
    {"CaptureInTheData",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "save.bat"));
       z88ie.send_line(kCaptured);
       ASSERT_TRUE(z88ie.wait_line_drained());
       ASSERT_TRUE(z88ie.wait_until_polling(1));
     },
     {{"save.bat", kCaptured}}},
    {"PrintInTheData",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(z88test::start_print_capture(z88ie));
       z88ie.send_line(kPrinted);
       ASSERT_TRUE(z88ie.wait_line_drained());
       ASSERT_TRUE(z88ie.wait_until_polling(1));
     },
     {{"z88print.prn", kPrinted}}},
    {"ErrorScreenKey",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
       z88ie.send_line(esc("Q"));
       ASSERT_TRUE(z88ie.wait_for_screen(z88test::error_screen(501)));
       ASSERT_TRUE(z88ie.wait_for_key_read());
     },
     {}},
    {"OptionsKey",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(at_menu(z88ie));
       z88ie.type("J");
       ASSERT_TRUE(z88ie.wait_for("Q) Quit to previous menu\n"));
       ASSERT_TRUE(z88ie.wait_for_key_read());
     },
     {}},
    {"SendPrompt",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(answer_prompt(
           z88ie, "B", "\nHost -> Z88 text file transfer\n\nHost file to transfer : ", ""));
       ASSERT_TRUE(z88ie.wait_until_polling(1));
     },
     {}},
    {"SendPause",
     [](Session& z88ie) {
       z88test::write_file(z88ie.path("note.txt"), "hello\n");
       ASSERT_NO_FATAL_FAILURE(answer_prompt(
           z88ie, "D",
           "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ", "note.txt\n"));
       ASSERT_TRUE(z88ie.wait_until_polling(0));
     },
     {{"note.txt", "hello\n"}}},
    {"BatchSendPause",
     [](Session& z88ie) {
       z88test::write_file(z88ie.path("b.bat"), kBatch);
       ASSERT_NO_FATAL_FAILURE(answer_prompt(z88ie, "G", "Batch File to send: ", "b.bat\n"));
       ASSERT_TRUE(z88ie.wait_until_polling(0));
     },
     {{"b.bat", kBatch}}},
    {"CatalogKey",
     [](Session& z88ie) {
       z88test::write_file(z88ie.path("b.bat"), kBatch);
       ASSERT_NO_FATAL_FAILURE(answer_prompt(z88ie, "H", "Batch File to Catalog : ", "b.bat\n"));
       ASSERT_TRUE(z88ie.wait_for("Total of "));
       ASSERT_TRUE(z88ie.wait_for_key_read());
     },
     {{"b.bat", kBatch}}},
};

enum class Ending { kCtrlC, kSigterm };

termios fresh_terminal_settings() {
  int master, slave;
  openpty(&master, &slave, nullptr, nullptr, nullptr);
  termios settings;
  tcgetattr(slave, &settings);
  close(master);
  close(slave);
  return settings;
}

class SignalWhileWaiting : public testing::TestWithParam<std::tuple<WaitingPoint, Ending>> {};

TEST_P(SignalWhileWaiting, EndsWith128PlusTheSignalRestoredAndClosed) {
  const auto& [point, ending] = GetParam();
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(point.reach(z88ie));
  if (ending == Ending::kCtrlC) {
    z88ie.type("\x03");
  } else {
    z88ie.signal(SIGTERM);
  }
  EXPECT_EQ(z88ie.wait_exit(), 128 + (ending == Ending::kCtrlC ? SIGINT : SIGTERM));
  const termios before = fresh_terminal_settings();
  const termios after = z88ie.console_settings();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_EQ(z88test::files_in(z88ie.directory()), point.kept);
}

INSTANTIATE_TEST_SUITE_P(Points, SignalWhileWaiting,
                         testing::Combine(testing::ValuesIn(kWaitingPoints),
                                          testing::Values(Ending::kCtrlC, Ending::kSigterm)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Ending::kCtrlC ? "_CtrlC"
                                                                             : "_Sigterm");
                         });

// A Z88 that has stopped taking bytes leaves a send waiting to write; the
// signal must still end the program there.
class SignalWhileTheLineIsFull : public testing::TestWithParam<Ending> {};

TEST_P(SignalWhileTheLineIsFull, EndsWith128PlusTheSignal) {
  z88test::SessionOptions options;
  options.line_for_peers = true;  // nobody reads the line: it fills up
  Session z88ie(options);
  z88test::write_file(z88ie.path("big.bin"), std::string(1 << 20, 'x'));
  ASSERT_NO_FATAL_FAILURE(answer_prompt(
      z88ie, "D", "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ", "big.bin\n"));
  // Past the 10-second pause, the send waits for room on the line.
  ASSERT_TRUE(z88ie.wait_until_polling(1, 30000));
  if (GetParam() == Ending::kCtrlC) {
    z88ie.type("\x03");
  } else {
    z88ie.signal(SIGTERM);
  }
  EXPECT_EQ(z88ie.wait_exit(), 128 + (GetParam() == Ending::kCtrlC ? SIGINT : SIGTERM));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileTheLineIsFull,
                         testing::Values(Ending::kCtrlC, Ending::kSigterm), [](const auto& info) {
                           return info.param == Ending::kCtrlC ? "CtrlC" : "Sigterm";
                         });

}  // namespace
