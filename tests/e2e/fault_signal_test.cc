// Ctrl-C, Ctrl-\ and SIGTERM at each point where the program waits, and
// where it is busy: it ends with 128 + the signal, the console's settings
// are as they were before it ran, and a file being written is closed holding
// what arrived. Ctrl-Z stops it with the console as before, and after the
// continue a waiting key read takes single keys again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

#include "harness/child_process.h"
#include "harness/linux_only.h"
#include "harness/menu_steps.h"
#include "harness/peer.h"
#include "harness/session.h"
#include "harness/transfer_steps.h"
#include "platform/pseudo_terminal.h"

namespace {

using z88test::esc;
using z88test::Files;
using z88test::kMainMenu;
using z88test::Session;

struct WaitingPoint {
  const char* name;
  std::function<void(Session&)> reach;  // brings the program to the wait
  Files kept;                           // the directory after the end
  long file_size_limit = -1;            // a write past it fails; -1 for none
};

void PrintTo(const WaitingPoint& point, std::ostream* out) { *out << point.name; }

const std::string kReceived = esc("N:RAM.0/PART.BIN") + esc("Fabc") + esc("B41");
const std::string kCaptured = "\x11" + esc("NONE") + esc("Fdata") + esc("B41");
const std::string kPrinted = "page one\r\n" + esc("E") + "\x0c";
const std::string kBatch = esc("NONE") + esc("Fx") + esc("E") + esc("Z");

// Where a write fails: past the first of the C library's buffers, which is
// written out in part and then fails.
constexpr long kWriteLimit = 100;
// More data than that buffer holds, so that the write fails while the Z88
// is still sending.
const std::string kPastTheLimit(5000, 'x');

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
       ASSERT_TRUE(z88ie.wait_until_polling(2));  // the line, and the keys for Esc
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
    // A file that cannot be made: its data are read and dropped, waiting
    // for the rest of them.
    {"ReceiveDroppingTheDataOfAFileThatCannotBeMade",
     [](Session& z88ie) {
       std::filesystem::create_directory(z88ie.path("SUB"));
       ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
       z88ie.send_line(esc("NSUB") + esc("Fab") + esc("B41"));
       ASSERT_TRUE(z88ie.wait_line_drained());
       ASSERT_TRUE(z88ie.wait_until_polling(1));
       ASSERT_FALSE(z88ie.wait_for("VARKEL", 0)) << "the error came before the data's end";
     },
     {{"SUB", "<not a file>"}}},
    // A write that failed: the rest of what the Z88 sends is read and
    // dropped, waiting for its end.
    {"ReceiveDroppingTheRestAfterAFailedWrite",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
       z88ie.send_line(esc("N:RAM.0/PART.BIN") + esc("F") + kPastTheLimit);
       ASSERT_TRUE(z88ie.wait_line_drained());
       ASSERT_TRUE(z88ie.wait_until_polling(1));
       ASSERT_FALSE(z88ie.wait_for("VARKEL", 0)) << "the error came before the data's end";
     },
     {{"PART.BIN", kPastTheLimit.substr(0, kWriteLimit)}},
     kWriteLimit},
    {"CaptureDroppingTheRestAfterAFailedWrite",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "save.bat"));
       z88ie.send_line(esc("NONE") + esc("F") + kPastTheLimit);
       ASSERT_TRUE(z88ie.wait_line_drained());
       ASSERT_TRUE(z88ie.wait_until_polling(1));
       ASSERT_FALSE(z88ie.wait_for("VARKEL", 0)) << "the error came before the batch's end";
     },
     {{"save.bat", (esc("NONE") + esc("F") + kPastTheLimit).substr(0, kWriteLimit)}},
     kWriteLimit},
    {"PrintDroppingTheRestAfterAFailedWrite",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(z88test::start_print_capture(z88ie));
       z88ie.send_line(kPastTheLimit);
       ASSERT_TRUE(z88ie.wait_line_drained());
       ASSERT_TRUE(z88ie.wait_until_polling(1));
       ASSERT_FALSE(z88ie.wait_for("VARKEL", 0)) << "the error came before the printout's end";
     },
     {{"z88print.prn", kPastTheLimit.substr(0, kWriteLimit)}},
     kWriteLimit},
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
       ASSERT_TRUE(z88ie.wait_for_screen(z88test::error_screen(kBadNameHeader)));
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
       // The countdown, which takes Enter and Esc.
       ASSERT_TRUE(z88ie.wait_for_status("sending in"));
       ASSERT_TRUE(z88ie.wait_until_polling(1));
     },
     {{"note.txt", "hello\n"}}},
    {"BatchSendPause",
     [](Session& z88ie) {
       z88test::write_file(z88ie.path("b.bat"), kBatch);
       ASSERT_NO_FATAL_FAILURE(answer_prompt(z88ie, "G", "Batch File to send: ", "b.bat\n"));
       ASSERT_TRUE(z88ie.wait_for_status("sending in"));
       ASSERT_TRUE(z88ie.wait_until_polling(1));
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

// How the program is ended: by a key on the console or by a signal sent.
enum class Ending { kCtrlC, kCtrlBackslash, kSigterm, kSighup };

int signal_of(Ending ending) {
  switch (ending) {
    case Ending::kCtrlC:
      return SIGINT;
    case Ending::kCtrlBackslash:
      return SIGQUIT;
    case Ending::kSighup:
      return SIGHUP;
    case Ending::kSigterm:
      break;
  }
  return SIGTERM;
}

std::string name_of(Ending ending) {
  switch (ending) {
    case Ending::kCtrlC:
      return "CtrlC";
    case Ending::kCtrlBackslash:
      return "CtrlBackslash";
    case Ending::kSighup:
      return "Sighup";
    case Ending::kSigterm:
      break;
  }
  return "Sigterm";
}

void end_by(Session& z88ie, Ending ending) {
  switch (ending) {
    case Ending::kCtrlC:
      z88ie.type("\x03");
      return;
    case Ending::kCtrlBackslash:
      z88ie.type("\x1c");
      return;
    case Ending::kSigterm:
      z88ie.signal(SIGTERM);
      return;
    case Ending::kSighup:
      z88ie.signal(SIGHUP);
      return;
  }
}

void PrintTo(Ending ending, std::ostream* out) { *out << name_of(ending); }

enum class BlockedScreen { kFullPipe, kFullPipeOfRoot, kFullSocket, kStoppedConsole };

const char* name_of(BlockedScreen blocked) {
  switch (blocked) {
    case BlockedScreen::kFullPipe:
      return "FullPipe";
    case BlockedScreen::kFullPipeOfRoot:
      return "FullPipeOfRoot";
    case BlockedScreen::kFullSocket:
      return "FullSocket";
    case BlockedScreen::kStoppedConsole:
      return "StoppedConsole";
  }
  return "?";
}

void PrintTo(BlockedScreen blocked, std::ostream* out) { *out << name_of(blocked); }

const auto kEndings = testing::Values(Ending::kCtrlC, Ending::kCtrlBackslash, Ending::kSigterm);

termios fresh_terminal_settings() {
  int master, slave;
  open_pseudo_terminal(&master, &slave);
  termios settings;
  tcgetattr(slave, &settings);
  close(master);
  close(slave);
  return settings;
}

void expect_console_as_before(const Session& z88ie) {
  const termios before = fresh_terminal_settings();
  const termios after = z88ie.console_settings();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
}

class SignalWhileWaiting : public testing::TestWithParam<std::tuple<WaitingPoint, Ending>> {};

TEST_P(SignalWhileWaiting, EndsWith128PlusTheSignalRestoredAndClosed) {
  Z88_NEEDS_LINUX("/proc");
  const auto& [point, ending] = GetParam();
  z88test::SessionOptions options;
  options.file_size_limit = point.file_size_limit;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(point.reach(z88ie));
  end_by(z88ie, ending);
  EXPECT_EQ(z88ie.wait_exit(), 128 + signal_of(ending));
  EXPECT_NO_FATAL_FAILURE(expect_console_as_before(z88ie));
  EXPECT_EQ(z88test::files_in(z88ie.directory()), point.kept);
}

INSTANTIATE_TEST_SUITE_P(Points, SignalWhileWaiting,
                         testing::Combine(testing::ValuesIn(kWaitingPoints), kEndings),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  name_of(std::get<1>(case_info.param));
                         });

// A Z88 that has stopped taking bytes leaves a send waiting to write; the
// signal must still end the program there.
class SignalWhileTheLineIsFull : public testing::TestWithParam<Ending> {};

TEST_P(SignalWhileTheLineIsFull, EndsWith128PlusTheSignal) {
  Z88_NEEDS_LINUX("/proc");
  z88test::SessionOptions options;
  options.line_for_peers = true;  // nobody reads the line: it fills up
  Session z88ie(options);
  z88test::write_file(z88ie.path("big.bin"), std::string(1 << 20, 'x'));
  ASSERT_NO_FATAL_FAILURE(answer_prompt(
      z88ie, "D", "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ", "big.bin\n"));
  // Past the 10-second pause, the send waits for room on the line.
  ASSERT_TRUE(z88ie.wait_until_polling(1, 30000));
  end_by(z88ie, GetParam());
  EXPECT_EQ(z88ie.wait_exit(), 128 + signal_of(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileTheLineIsFull, kEndings,
                         [](const auto& case_info) { return name_of(case_info.param); });

// Where a status line stands when a signal ends the program, and whether
// one does: the shell's prompt must start at the beginning of its line.
struct StatusPoint {
  const char* name;
  std::function<void(Session&)> reach;
  bool status_standing;
};

void PrintTo(const StatusPoint& point, std::ostream* out) { *out << point.name; }

const StatusPoint kStatusPoints[] = {
    {"MenuNamingTheLine", at_menu, true},
    {"Countdown",
     [](Session& z88ie) {
       z88test::write_file(z88ie.path("note.txt"), "hello\n");
       ASSERT_NO_FATAL_FAILURE(answer_prompt(
           z88ie, "D",
           "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ", "note.txt\n"));
       ASSERT_TRUE(z88ie.wait_for_status("sending in"));
     },
     true},
    {"ReceiveProgress",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
       z88ie.send_line(kReceived);
       ASSERT_TRUE(z88ie.wait_for_status("Receiving :RAM.0/PART.BIN"));
     },
     true},
    // The menu's line went with the screen's clear: the prompt stays whole.
    {"Prompt",
     [](Session& z88ie) {
       ASSERT_NO_FATAL_FAILURE(answer_prompt(
           z88ie, "B", "\nHost -> Z88 text file transfer\n\nHost file to transfer : ", ""));
       ASSERT_TRUE(z88ie.wait_until_polling(1));
     },
     false},
};

class StatusLineAtTheEnd : public testing::TestWithParam<std::tuple<StatusPoint, Ending>> {};

TEST_P(StatusLineAtTheEnd, IsRubbedOutWhenASignalEndsTheProgram) {
  Z88_NEEDS_LINUX("/proc");
  const auto& [point, ending] = GetParam();
  z88test::SessionOptions options;
  options.environment = {"Z88IE_LINE=/dev/ttyUSB0, 9600 baud"};
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(point.reach(z88ie));
  end_by(z88ie, ending);
  EXPECT_EQ(z88ie.wait_exit(), 128 + signal_of(ending));
  const std::string raw = z88ie.raw_output();
  // The status line rubbed out last, after a key's echo if there was one.
  EXPECT_EQ(raw.ends_with("\r\x1b[K"), point.status_standing) << testing::PrintToString(raw);
}

INSTANTIATE_TEST_SUITE_P(Points, StatusLineAtTheEnd,
                         testing::Combine(testing::ValuesIn(kStatusPoints),
                                          testing::Values(Ending::kCtrlC, Ending::kSigterm,
                                                          Ending::kSighup, Ending::kCtrlBackslash)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  name_of(std::get<1>(case_info.param));
                         });

// The program busy rather than waiting: the line never stops bringing
// bytes, or never stops taking them. Each wait then returns at once, with
// the signal still pending; it must be acted on all the same.
struct BusyPoint {
  const char* name;
  const char* line_path;      // a device as the line; null for a line of the test's
  const char* line_peer;      // a shell command on that line's far end (its descriptor 3)
  char key;                   // the operation, from the menu
  const char* word;           // what is typed at its prompt, if it has one
  long file_size_limit = -1;  // a write past it fails; -1 for none
};

void PrintTo(const BusyPoint& point, std::ostream* out) { *out << point.name; }

const BusyPoint kBusyPoints[] = {
    // Always ready, and zero bytes: never the ESC that a header starts with.
    {"ReceiveFromAFloodingLine", "/dev/zero", nullptr, 'C', nullptr},
    {"SendToALineThatKeepsUp", nullptr, "exec cat <&3 >/dev/null", 'D', "big.bin\n"},
    // A file that cannot be made, whose data never end: they are dropped.
    {"DroppingTheDataOfAFileThatCannotBeMade", nullptr,
     "mkdir SUB && printf '\\033NSUB\\033F' >&3 && exec cat /dev/zero >&3", 'C', nullptr},
    // A batch capture whose first write fails: the rest of a batch that
    // never ends is dropped.
    {"DroppingTheRestOfABatchAfterAFailedWrite", "/dev/zero", nullptr, 'F', "save.bat\n", 0},
};

class SignalWhileBusy : public testing::TestWithParam<std::tuple<BusyPoint, Ending>> {};

TEST_P(SignalWhileBusy, EndsWithinAFractionOfASecond) {
  const auto& [point, ending] = GetParam();
  z88test::SessionOptions options;
  if (point.line_path != nullptr) options.line_from_path = point.line_path;
  options.line_for_peers = point.line_peer != nullptr;
  options.file_size_limit = point.file_size_limit;
  Session z88ie(options);
  // Larger than a pseudo-terminal line takes in many seconds, in blocks:
  // a file of holes, which reads as zeros and takes no disk.
  z88test::write_file(z88ie.path("big.bin"), "");
  std::filesystem::resize_file(z88ie.path("big.bin"), std::uintmax_t{8} << 30);
  std::unique_ptr<z88test::Peer> peer;
  if (point.line_peer != nullptr) {
    peer = z88ie.start_peer("/bin/sh", {"-c", point.line_peer}, z88ie.directory());
  }
  ASSERT_NO_FATAL_FAILURE(at_menu(z88ie));
  z88ie.type(std::string(1, point.key));
  const bool send = point.key == 'B' || point.key == 'D';
  if (point.word != nullptr) {
    ASSERT_TRUE(z88ie.wait_for(send ? "Host file to transfer : " : "Batch Save File : "));
    z88ie.type(point.word);
  }
  if (point.word != nullptr && send) {
    // Past the pause before a send: its progress is drawn as it starts.
    ASSERT_TRUE(z88ie.wait_for_status("Sending ", 30000));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_FALSE(z88ie.wait_for_screen(kMainMenu, 0)) << "the operation is over already";
  ASSERT_EQ(z88ie.output().find("VARKEL"), std::string::npos) << "the operation has failed";
  end_by(z88ie, ending);
  // Generous for a loaded machine; without the check it goes on for the
  // whole transfer, or for ever on the flooding line.
  EXPECT_EQ(z88ie.wait_exit(3000), 128 + signal_of(ending));
  EXPECT_NO_FATAL_FAILURE(expect_console_as_before(z88ie));
}

INSTANTIATE_TEST_SUITE_P(Points, SignalWhileBusy,
                         testing::Combine(testing::ValuesIn(kBusyPoints), kEndings),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  name_of(std::get<1>(case_info.param));
                         });

// The screen that cannot be written: standard output a pipe (also one of
// another user's, which the program may not open anew, as under sudo) or a
// socket (as a network relay gives) that nobody reads and that is full, or
// the console stopped with Ctrl-S. The program
// waits to write it, and a signal must end it there too.

class SignalWhileTheScreenIsBlocked
    : public testing::TestWithParam<std::tuple<BlockedScreen, Ending>> {};

TEST_P(SignalWhileTheScreenIsBlocked, EndsWith128PlusTheSignal) {
  Z88_NEEDS_LINUX("/proc");
  const auto& [blocked, ending] = GetParam();
  if (blocked == BlockedScreen::kFullPipeOfRoot && geteuid() != 0) {
    GTEST_SKIP() << "needs root, to run the program as another user";
  }
  int pipe_ends[2];
  if (blocked == BlockedScreen::kFullSocket) {
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pipe_ends), 0);
  } else {
    ASSERT_EQ(pipe(pipe_ends), 0);
  }
  z88test::SessionOptions options;
  if (blocked != BlockedScreen::kStoppedConsole) {
    fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
    const std::string chunk(4096, 'x');
    while (write(pipe_ends[1], chunk.data(), chunk.size()) > 0) {
    }
    fcntl(pipe_ends[1], F_SETFL, 0);
    options.standard_output = pipe_ends[1];
    if (blocked == BlockedScreen::kFullPipeOfRoot) {
      options.user = z88test::kUnprivilegedUser;
      options.directory = "/";  // one it may enter; nothing is written
    }
  }
  Session z88ie(options);
  if (blocked == BlockedScreen::kStoppedConsole) {
    ASSERT_NO_FATAL_FAILURE(at_menu(z88ie));
    z88ie.type("\x13");  // Ctrl-S: the console takes no more output
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    z88ie.type("J");  // the options screen, which cannot be drawn
  }
  // Waiting for room on the screen, in the one wait the program has.
  ASSERT_TRUE(z88ie.wait_until_polling(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_FALSE(z88ie.output().ends_with("Q) Quit to previous menu\n"));
  end_by(z88ie, ending);
  // Ended before the console takes output again (Ctrl-Q), which would let
  // the write through and the signal in at the next key read.
  EXPECT_TRUE(z88ie.wait_until_ended());
  if (blocked == BlockedScreen::kStoppedConsole) z88ie.type("\x11");
  EXPECT_EQ(z88ie.wait_exit(), 128 + signal_of(ending));
  EXPECT_NO_FATAL_FAILURE(expect_console_as_before(z88ie));
  close(pipe_ends[0]);
  close(pipe_ends[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SignalWhileTheScreenIsBlocked,
    testing::Combine(testing::Values(BlockedScreen::kFullPipe, BlockedScreen::kFullPipeOfRoot,
                                     BlockedScreen::kFullSocket, BlockedScreen::kStoppedConsole),
                     kEndings),
    [](const auto& case_info) {
      return std::string(name_of(std::get<0>(case_info.param))) + "_" +
             name_of(std::get<1>(case_info.param));
    });

z88test::SessionOptions as_a_job() {
  z88test::SessionOptions options;
  options.as_job = true;
  return options;
}

// Ctrl-Z at a key read and at a prompt, then the continue that fg sends:
// while stopped, the console is as the user had it; afterwards the program
// reads as it did before the stop.
TEST(CtrlZ, AtTheMenuStopsWithTheConsoleAsBeforeAndTakesSingleKeysAfterTheContinue) {
  Z88_NEEDS_LINUX("/proc");
  Session z88ie(as_a_job());
  ASSERT_NO_FATAL_FAILURE(at_menu(z88ie));
  z88ie.type("\x1a");
  ASSERT_TRUE(z88ie.wait_until_stopped());
  EXPECT_NO_FATAL_FAILURE(expect_console_as_before(z88ie));
  z88ie.signal(SIGCONT);
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.mark();
  z88ie.type("J");  // one key, no Enter, not echoed
  ASSERT_TRUE(z88ie.wait_for("Q) Quit to previous menu\n"));
  EXPECT_EQ(z88ie.screen().find('J'), std::string::npos) << z88ie.screen();
  z88ie.type("\x03");
  EXPECT_EQ(z88ie.wait_exit(), 128 + SIGINT);
  EXPECT_NO_FATAL_FAILURE(expect_console_as_before(z88ie));
}

// The wait for the Z88 reads keys for Esc: after a stop and the continue
// it takes single keys again, and Esc still leads back to the menu.
TEST(CtrlZ, WhileAReceiveWaitsStopsAndEscWorksAfterTheContinue) {
  Z88_NEEDS_LINUX("/proc");
  Session z88ie(as_a_job());
  ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
  ASSERT_TRUE(z88ie.wait_until_polling(2));
  z88ie.type("\x1a");
  ASSERT_TRUE(z88ie.wait_until_stopped());
  EXPECT_NO_FATAL_FAILURE(expect_console_as_before(z88ie));
  z88ie.signal(SIGCONT);
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("\x1b");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(z88test::files_in(z88ie.directory()), Files{});
}

TEST(CtrlZ, AtAPromptStopsAndTheWordIsReadAfterTheContinue) {
  Z88_NEEDS_LINUX("/proc");
  Session z88ie(as_a_job());
  const char* prompt = "\nHost -> Z88 text file transfer\n\nHost file to transfer : ";
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "B", prompt));
  ASSERT_TRUE(z88ie.wait_until_polling(1));
  z88ie.type("\x1a");
  ASSERT_TRUE(z88ie.wait_until_stopped());
  EXPECT_NO_FATAL_FAILURE(expect_console_as_before(z88ie));
  z88ie.signal(SIGCONT);
  ASSERT_TRUE(z88ie.wait_until_polling(1));
  EXPECT_NO_FATAL_FAILURE(expect_console_as_before(z88ie));  // a prompt edits a line
  z88ie.type("missing.txt\n");
  ASSERT_NO_FATAL_FAILURE(z88test::expect_error_then_menu(z88ie, kInputCannotOpen));
  EXPECT_NE(z88ie.output().find("missing.txt"), std::string::npos) << "the word was not echoed";
}

}  // namespace
