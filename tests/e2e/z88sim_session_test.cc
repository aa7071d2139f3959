// The simulated Z88 as its user meets it: the built z88sim on a console of
// its own (a pseudo-terminal), with the test as the host on its line and a
// real folder for its store.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/sim_streams.h"
#include "harness/temp_directory.h"
#include "sim/z88_encoder.h"

namespace {

using z88test::batch_of;
using z88test::file_exists;
using z88test::files_in;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;
using z88test::single_file;
using z88test::write_file;

using Files = std::map<std::string, std::string>;

class Z88SimSession : public testing::Test {
 protected:
  // z88sim with `arguments` after the line (descriptor 3) and --no-xon.
  void start(std::vector<std::string> arguments, bool with_line = true, long file_size_limit = -1) {
    SessionOptions options;
    options.file_size_limit = file_size_limit;
    options.directory = folder_.directory();
    options.program = Z88SIM_PROGRAM;
    options.with_line = with_line;
    options.standard_output = standard_output_;
    if (with_line) arguments.insert(arguments.begin(), {"--fd", "3", "--no-xon"});
    options.arguments = std::move(arguments);
    z88_ = std::make_unique<Session>(options);
  }

  // A single choice that receives `stream`; returns its exit status.
  int receive(const std::vector<std::string>& choice, const std::string& stream) {
    start(choice);
    EXPECT_TRUE(z88_->wait_for("Receiving")) << z88_->output();
    z88_->send_line(stream);
    return z88_->wait_exit();
  }

  // Types a choice at the popdown's prompt once it is waiting there.
  void type_choice(const std::string& text) {
    ASSERT_TRUE(z88_->wait_for("Z88> ")) << z88_->output();
    ASSERT_TRUE(z88_->wait_until_polling(1)) << z88_->output();
    z88_->mark();
    z88_->type(text);
  }

  bool reported(const std::string& text) const {
    return z88_->output().find(text) != std::string::npos;
  }

  std::string path(const std::string& name) const { return folder_.path(name); }

  z88test::TempDirectory folder_;
  int standard_output_ = z88test::kConsoleOutput;
  std::unique_ptr<Session> z88_;
};

// The refusals a real Z88 shows, in its words, for a name it cannot store.
struct Refusal {
  const char* title;
  std::string name;
  const char* words;
};

class Z88SimRefusedName : public Z88SimSession, public testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override { std::filesystem::create_directory(path("DIR")); }
  std::string refusal() const { return GetParam().name + " not stored: " + GetParam().words; }
};

TEST_P(Z88SimRefusedName, StoresNothingAndSaysWhyInTheZ88sWords) {
  EXPECT_EQ(receive({"receive"}, single_file(GetParam().name, "data\r")), 1) << z88_->output();
  EXPECT_TRUE(reported(refusal())) << z88_->output();
  EXPECT_EQ(files_in(folder_.directory()), (Files{{"DIR", "<not a file>"}}));
  EXPECT_EQ(files_in(path("DIR")), Files{});
}

// A real Z88 ends a Batch receive at the name it refuses: the files after
// it are not stored, and what the host sent after the name stays on the
// line, where the next Batch receive finds it and stores nothing.
TEST_P(Z88SimRefusedName, EndsTheBatchAndLeavesTheRestOnTheLine) {
  Z88_NEEDS_LINUX("/proc");
  start({"popdown"});
  type_choice("b\n");
  ASSERT_TRUE(z88_->wait_for("Receiving a batch")) << z88_->output();
  z88_->send_line(batch_of(
      {{"FIRST.TXT", "1\r"}, {GetParam().name, "refused\r"}, {":RAM.0/DIR/LAST.TXT", "2\r"}}));
  ASSERT_TRUE(z88_->wait_for(refusal() + "; the batch ends here")) << z88_->output();
  ASSERT_TRUE(z88_->wait_for("1 file received\n")) << z88_->output();
  type_choice("b\n");
  ASSERT_TRUE(z88_->wait_for("z88sim: End of file")) << z88_->output();
  EXPECT_TRUE(reported("0 files received\n")) << z88_->output();
  type_choice("q\n");
  EXPECT_EQ(z88_->wait_exit(), 0) << z88_->output();
  EXPECT_EQ(files_in(folder_.directory()), (Files{{"FIRST.TXT", "1\r"}, {"DIR", "<not a file>"}}));
  EXPECT_EQ(files_in(path("DIR")), Files{});
}

INSTANTIATE_TEST_SUITE_P(
    Names, Z88SimRefusedName,
    testing::Values(Refusal{"MoreThanTwelveBeforeTheDot", "verylongname123.txt", "Bad filename"},
                    Refusal{"MoreThanOneDot", "A.B.C", "Bad filename"},
                    Refusal{"ExtensionOfFour", ":RAM.0/NOTE.TEXT", "Bad filename"},
                    Refusal{"NothingAfterTheDevice", ":RAM.0/", "Bad filename"},
                    Refusal{"ParentDirectory", "../x.txt", "Bad filename"},
                    Refusal{"MissingDirectory", "sub/x.txt", "File not found"},
                    Refusal{"MissingDirectoryOnADevice", ":RAM.1/NOSUCH/x.txt", "File not found"},
                    Refusal{"MissingDirectoryTwoLevelsDown", "DIR/SUB/x.txt", "File not found"},
                    Refusal{"NameOfAFolder", ":RAM.0/DIR", "File type mismatch"},
                    Refusal{"NameOfFiftyCharacters", ":RAM.0/DIR/" + std::string(39, 'N'),
                            "Poor data received"}),
    [](const testing::TestParamInfo<Refusal>& case_info) { return case_info.param.title; });

TEST_F(Z88SimSession, BatchStoresNamesAsAZ88TakesThem) {
  std::filesystem::create_directory(path("sub"));
  EXPECT_EQ(receive({"batch"}, batch_of({{"lower.txt", "kept lower case\r"},
                                         {"under_score.t", "ends at the underscore\r"},
                                         {"SP ACE.TXT", "ends at the space\r"},
                                         {"sub/x.txt", "in a directory that is there\r"},
                                         {"ABCDEFGHIJKL.TXT", "twelve and three\r"}})),
            0)
      << z88_->output();
  EXPECT_TRUE(reported("Stored under_score.t as ./under (23 bytes)")) << z88_->output();
  EXPECT_TRUE(reported("5 files received\n")) << z88_->output();
  EXPECT_EQ(files_in(folder_.directory()), (Files{{"lower.txt", "kept lower case\r"},
                                                  {"under", "ends at the underscore\r"},
                                                  {"SP", "ends at the space\r"},
                                                  {"sub", "<not a file>"},
                                                  {"ABCDEFGHIJKL.TXT", "twelve and three\r"}}));
  EXPECT_EQ(read_file(path("sub/x.txt")), "in a directory that is there\r");
}

// A real Z88 keeps no file of no bytes: its Send of the name finds none.
TEST_F(Z88SimSession, EmptyFileIsNotStored) {
  EXPECT_EQ(receive({"receive"}, single_file("EMPTY.TXT", "")), 1) << z88_->output();
  EXPECT_TRUE(reported("EMPTY.TXT not stored: it has no data")) << z88_->output();
  EXPECT_EQ(files_in(folder_.directory()), Files{});
}

TEST_F(Z88SimSession, EmptyFileInABatchIsSkippedAndCounted) {
  EXPECT_EQ(receive({"batch"}, batch_of({{"EMPTY", ""}, {"FULL", "x"}})), 1) << z88_->output();
  EXPECT_TRUE(reported("1 file received, 1 not stored")) << z88_->output();
  EXPECT_EQ(files_in(folder_.directory()), (Files{{"FULL", "x"}}));
}

TEST_F(Z88SimSession, MissingFolderIsMadeBeforeTheExchange) {
  EXPECT_EQ(receive({"batch", "--dir", "back/deeper"}, batch_of({{"A", "a"}, {"B", "b"}})), 0)
      << z88_->output();
  EXPECT_TRUE(reported("2 files received\n")) << z88_->output();
  EXPECT_EQ(files_in(path("back/deeper")), (Files{{"A", "a"}, {"B", "b"}}));
}

TEST_F(Z88SimSession, FolderThatCannotBeMadeIsRefusedBeforeTheExchange) {
  write_file(path("plain"), "a file, not a folder");
  start({"batch", "--dir", "plain/back"});
  EXPECT_EQ(z88_->wait_exit(), 1) << "it waited for a batch it could not store";
  EXPECT_TRUE(reported("z88sim: cannot make the folder plain/back: Not a directory"))
      << z88_->output();
  EXPECT_FALSE(reported("Receiving")) << z88_->output();
  EXPECT_FALSE(reported("received")) << z88_->output();
}

// A file the disk cannot hold leaves nothing of itself, not even its
// beginning, and what had its name before stays as it was: a file of the
// user's, or a link and the file it points to.
TEST_F(Z88SimSession, FileThatFillsTheDiskIsNotCountedAndLeavesNothing) {
  const z88test::TempDirectory outside;
  write_file(path("OLD"), "the user's own");
  ASSERT_EQ(chmod(path("OLD").c_str(), 0640), 0);
  write_file(outside.path("kept"), "pointed to");
  std::filesystem::create_symlink(outside.path("kept"), path("LINKED"));
  start({"batch"}, true, 1024);
  ASSERT_TRUE(z88_->wait_for("Receiving")) << z88_->output();
  const std::string big(2000, 'x');
  z88_->send_line(batch_of({{"BIG", big}, {"OLD", big}, {"LINKED", big}, {"SMALL", "ok"}}));
  EXPECT_EQ(z88_->wait_exit(), 1) << z88_->output();
  EXPECT_TRUE(reported("BIG not stored: cannot write ./BIG: File too large")) << z88_->output();
  EXPECT_TRUE(reported("OLD not stored: cannot write ./OLD: File too large")) << z88_->output();
  EXPECT_TRUE(reported("1 file received, 3 not stored")) << z88_->output();
  // No part of a file, and no file of the simulator's own, is left behind.
  EXPECT_EQ(files_in(folder_.directory()),
            (Files{{"OLD", "the user's own"}, {"LINKED", "pointed to"}, {"SMALL", "ok"}}));
  EXPECT_EQ(std::filesystem::status(path("OLD")).permissions(), std::filesystem::perms(0640));
  EXPECT_TRUE(std::filesystem::is_symlink(path("LINKED")));
  EXPECT_EQ(files_in(outside.directory()), (Files{{"kept", "pointed to"}}));
}

// A file stored over an old one is all new, and keeps the old one's mode.
TEST_F(Z88SimSession, FileStoredOverAnOldOneKeepsItsMode) {
  write_file(path("OLD"), "a longer text that the new file does not cover");
  ASSERT_EQ(chmod(path("OLD").c_str(), 0600), 0);
  EXPECT_EQ(receive({"receive"}, single_file("OLD", "new\r")), 0) << z88_->output();
  EXPECT_EQ(files_in(folder_.directory()), (Files{{"OLD", "new\r"}}));
  EXPECT_EQ(std::filesystem::status(path("OLD")).permissions(), std::filesystem::perms(0600));
}

TEST_F(Z88SimSession, NothingIsWrittenThroughALinkInsideTheFolder) {
  std::filesystem::create_directories(path("d"));
  std::filesystem::create_directories(path("outside"));
  write_file(path("escaped.txt"), "outside the folder");
  std::filesystem::create_symlink("../escaped.txt", path("d/NOTE.TXT"));
  std::filesystem::create_directory_symlink("../outside", path("d/LINKED"));
  EXPECT_EQ(receive({"batch", "--dir", "d"},
                    batch_of({{"NOTE.TXT", "received\r"}, {"LINKED/x.txt", "through a link\r"}})),
            1)
      << z88_->output();
  EXPECT_FALSE(std::filesystem::is_symlink(path("d/NOTE.TXT")));
  EXPECT_EQ(read_file(path("d/NOTE.TXT")), "received\r");
  EXPECT_EQ(read_file(path("escaped.txt")), "outside the folder");
  EXPECT_TRUE(reported("LINKED/x.txt not stored: File not found")) << z88_->output();
  EXPECT_EQ(files_in(path("outside")), Files{});
}

// After a data error the rest of the host's send is still on the line; a
// real Z88's next Receive reads it and ends at once, and the one after that
// takes the next file.
TEST_F(Z88SimSession, ReceiveAfterADataErrorEndsAtOnceAndTheNextOneWorks) {
  Z88_NEEDS_LINUX("/proc");
  start({"popdown"});
  type_choice("r\n");
  ASSERT_TRUE(z88_->wait_for("Receiving one file")) << z88_->output();
  // ESC Q is no sequence of the stream; "cd" and ESC Z are left on the line.
  z88_->send_line(
      "\x1bNBROKEN\x1b"
      "Fab\x1bQcd\x1bZ");
  ASSERT_TRUE(z88_->wait_for("data error")) << z88_->output();
  type_choice("r\n");
  ASSERT_TRUE(z88_->wait_for("z88sim: End of batch")) << z88_->output();
  type_choice("r\n");
  ASSERT_TRUE(z88_->wait_for("Receiving one file")) << z88_->output();
  z88_->send_line(single_file("GOOD", "fine\r"));
  ASSERT_TRUE(z88_->wait_for("Stored GOOD as ./GOOD")) << z88_->output();
  type_choice("q\n");
  EXPECT_EQ(z88_->wait_exit(), 0);
  EXPECT_EQ(files_in(folder_.directory()), (Files{{"GOOD", "fine\r"}}));
}

TEST_F(Z88SimSession, PopdownOptionsHoldForTheirChoiceOnly) {
  Z88_NEEDS_LINUX("/proc");
  start({"popdown"});
  type_choice("b --dir back\n");
  ASSERT_TRUE(z88_->wait_for("Receiving a batch")) << z88_->output();
  z88_->send_line(batch_of({{"FIRST", "1"}}));
  ASSERT_TRUE(z88_->wait_for("1 file received")) << z88_->output();
  type_choice("b\n");
  ASSERT_TRUE(z88_->wait_for("Receiving a batch")) << z88_->output();
  z88_->send_line(batch_of({{"SECOND", "2"}}));
  ASSERT_TRUE(z88_->wait_for("1 file received")) << z88_->output();
  EXPECT_TRUE(reported("Stored SECOND as ./SECOND")) << z88_->output();
  type_choice("q\n");
  EXPECT_EQ(z88_->wait_exit(), 0);
  EXPECT_EQ(files_in(path("back")), (Files{{"FIRST", "1"}}));
  EXPECT_EQ(read_file(path("SECOND")), "2");
}

TEST_F(Z88SimSession, CtrlCAtThePromptDiscardsTheLineAndTheLineStillWorks) {
  Z88_NEEDS_LINUX("/proc");
  write_file(path("NOTE.TXT"), "note\r");
  start({"popdown"});
  type_choice("r --dir typed");
  z88_->type("\x03");
  ASSERT_TRUE(z88_->wait_for("Z88> ")) << z88_->output();
  EXPECT_EQ(z88_->wait_exit(100), -1) << "Ctrl-C at the prompt ended the popdown";
  type_choice("s NOTE.TXT\n");
  ASSERT_TRUE(z88_->wait_for("Sent NOTE.TXT")) << z88_->output();
  EXPECT_TRUE(z88_->wait_for_line_ending(z88sim::z88_file(":RAM.0/NOTE.TXT", "note\r", false)));
  EXPECT_FALSE(reported("Receiving")) << "the discarded line was carried out";
  EXPECT_FALSE(file_exists(path("typed")));

  // During a choice Ctrl-C stops the choice, and the popdown goes on.
  type_choice("r\n");
  ASSERT_TRUE(z88_->wait_for("Receiving one file")) << z88_->output();
  ASSERT_TRUE(z88_->wait_until_polling(1));
  z88_->type("\x03");
  ASSERT_TRUE(z88_->wait_for("z88sim: stopped")) << z88_->output();
  type_choice("l\n");
  ASSERT_TRUE(z88_->wait_for("NOTE.TXT  (5 bytes)")) << z88_->output();

  type_choice("\x04");  // Ctrl-D quits, as q does
  EXPECT_EQ(z88_->wait_exit(), 0) << z88_->output();
}

// Data that never stops keeps the line always ready, so the signal is only
// seen if it is looked for between reads.
TEST_F(Z88SimSession, CtrlCEndsAReceiveOnALineThatNeverStops) {
  start({"receive"});
  ASSERT_TRUE(z88_->wait_for("Receiving one file")) << z88_->output();
  std::atomic<bool> flooding = true;
  std::thread flood([&] {
    const std::string noise(4096, 'x');
    while (flooding) {
      if (z88_->offer_line(noise) == 0) std::this_thread::yield();
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  z88_->signal(SIGINT);
  const int status = z88_->wait_exit(3000);
  flooding = false;
  flood.join();
  EXPECT_EQ(status, 128 + SIGINT) << z88_->output();
}

// Opening a FIFO would wait for a writer with the signals blocked.
TEST_F(Z88SimSession, SendOfWhatIsNotARegularFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(path("folder"));
  for (const char* name : {"fifo", "folder"}) {
    start({"send", name});
    EXPECT_EQ(z88_->wait_exit(), 1) << z88_->output();
    EXPECT_TRUE(reported(std::string("cannot open ") + name + ": it is not a regular file"))
        << z88_->output();
  }
}

TEST_F(Z88SimSession, PtyLinkRefusesWhatIsNotALink) {
  write_file(path("line"), "a file of the user's");
  std::filesystem::create_directory(path("folder"));
  for (const char* taken : {"line", "folder"}) {
    start({"--pty-link", taken, "receive"}, false);
    EXPECT_EQ(z88_->wait_exit(), 1) << z88_->output();
    EXPECT_TRUE(reported(std::string("cannot make the link ") + taken +
                         ": it exists and is not a symbolic link"))
        << z88_->output();
  }
  EXPECT_EQ(read_file(path("line")), "a file of the user's");
  EXPECT_TRUE(std::filesystem::is_directory(path("folder")));
}

struct Ending {
  const char* title;
  const char* command;
  int signal_number;
};

class Z88SimPtyLinkEnding : public Z88SimSession, public testing::WithParamInterface<Ending> {};

// A link left by a simulator that was killed is replaced; the new one goes
// however the simulator ends.
TEST_P(Z88SimPtyLinkEnding, RemovesTheLink) {
  Z88_NEEDS_LINUX("/proc");
  std::filesystem::create_symlink("/dev/pts/old", path("line"));
  start({"--pty-link", "line", GetParam().command}, false);
  ASSERT_TRUE(z88_->wait_until_polling(1)) << z88_->output();
  ASSERT_TRUE(std::filesystem::is_symlink(path("line")));
  EXPECT_TRUE(std::filesystem::read_symlink(path("line")).string().starts_with("/dev/pts/"));
  EXPECT_NE(std::filesystem::read_symlink(path("line")), "/dev/pts/old");
  z88_->signal(GetParam().signal_number);
  EXPECT_EQ(z88_->wait_exit(), 128 + GetParam().signal_number) << z88_->output();
  EXPECT_FALSE(std::filesystem::is_symlink(path("line"))) << "the link outlived the simulator";
}

INSTANTIATE_TEST_SUITE_P(Signals, Z88SimPtyLinkEnding,
                         testing::Values(Ending{"InterruptDuringAReceive", "receive", SIGINT},
                                         Ending{"TerminateDuringAReceive", "receive", SIGTERM},
                                         Ending{"HangUpDuringAReceive", "receive", SIGHUP},
                                         Ending{"QuitDuringAReceive", "receive", SIGQUIT},
                                         Ending{"TerminateAtThePrompt", "popdown", SIGTERM},
                                         Ending{"HangUpAtThePrompt", "popdown", SIGHUP},
                                         Ending{"QuitAtThePrompt", "popdown", SIGQUIT}),
                         [](const testing::TestParamInfo<Ending>& case_info) {
                           return case_info.param.title;
                         });

TEST_F(Z88SimSession, PtyLinkGoesWhenThePopdownQuits) {
  Z88_NEEDS_LINUX("/proc");
  start({"--pty-link", "line", "popdown"}, false);
  type_choice("\x03");  // not an ending at the prompt
  ASSERT_TRUE(z88_->wait_for("Z88> ")) << z88_->output();
  EXPECT_TRUE(std::filesystem::is_symlink(path("line")));
  type_choice("q\n");
  EXPECT_EQ(z88_->wait_exit(), 0) << z88_->output();
  EXPECT_FALSE(std::filesystem::is_symlink(path("line")));
}

// Standard output a pipe that holds all it can and is never read, as a
// screen that takes no more is to a program writing it.
class FullPipe {
 public:
  FullPipe() {
    if (pipe(ends_) != 0) throw std::runtime_error("pipe failed");
    fcntl(ends_[1], F_SETFL, O_NONBLOCK);
    const std::string chunk(4096, 'x');
    while (write(ends_[1], chunk.data(), chunk.size()) > 0) {
    }
    // The program gets it as a terminal or pipe comes: blocking.
    fcntl(ends_[1], F_SETFL, 0);
  }
  ~FullPipe() {
    close(ends_[0]);
    close(ends_[1]);
  }
  FullPipe(const FullPipe&) = delete;
  FullPipe& operator=(const FullPipe&) = delete;
  int writer() const { return ends_[1]; }

 private:
  int ends_[2] = {-1, -1};
};

class Z88SimFullScreen : public Z88SimSession, public testing::WithParamInterface<Ending> {};

// Writing to a screen that takes no more is a wait like any other: the
// signals that end the simulator end it there too, the link removed.
TEST_P(Z88SimFullScreen, SignalEndsItWhileItWritesToAFullPipe) {
  Z88_NEEDS_LINUX("/proc");
  const FullPipe screen;
  standard_output_ = screen.writer();
  start({"--pty-link", "line", GetParam().command}, false);
  EXPECT_TRUE(z88_->wait_until_polling(1)) << "not waiting for the screen";
  ASSERT_TRUE(std::filesystem::is_symlink(path("line")));
  z88_->signal(GetParam().signal_number);
  EXPECT_EQ(z88_->wait_exit(3000), 128 + GetParam().signal_number) << z88_->output();
  EXPECT_FALSE(std::filesystem::is_symlink(path("line"))) << "the link outlived the simulator";
}

std::string title_of(const testing::TestParamInfo<Ending>& info) { return info.param.title; }

// In the popdown Ctrl-C never ends the simulator, so it is left out there.
INSTANTIATE_TEST_SUITE_P(Signals, Z88SimFullScreen,
                         testing::Values(Ending{"TerminateInAReceive", "receive", SIGTERM},
                                         Ending{"InterruptInAReceive", "receive", SIGINT},
                                         Ending{"HangUpInAReceive", "receive", SIGHUP},
                                         Ending{"QuitInABatch", "batch", SIGQUIT},
                                         Ending{"TerminateInThePopdown", "popdown", SIGTERM},
                                         Ending{"HangUpInThePopdown", "popdown", SIGHUP},
                                         Ending{"QuitInThePopdown", "popdown", SIGQUIT}),
                         title_of);

class Z88SimStoppedConsole : public Z88SimSession, public testing::WithParamInterface<Ending> {};

// The console stopped with Ctrl-S while the popdown shows its help.
TEST_P(Z88SimStoppedConsole, SignalEndsThePopdownWhileItWritesTheHelp) {
  Z88_NEEDS_LINUX("/proc");
  start({"--pty-link", "line", "popdown"}, false);
  type_choice("\x13");  // Ctrl-S: the console takes no more output
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  z88_->type("h\n");
  // Waiting for room on the screen, in the one wait it has.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(z88_->wait_until_polling(1));
  z88_->signal(GetParam().signal_number);
  // Ended before the console takes output again (Ctrl-Q), which would let
  // the write through and the signal in at the next read of the prompt.
  EXPECT_TRUE(z88_->wait_until_ended(3000)) << "a signal did not end it";
  z88_->type("\x11");
  EXPECT_EQ(z88_->wait_exit(), 128 + GetParam().signal_number) << z88_->output();
  EXPECT_FALSE(std::filesystem::is_symlink(path("line"))) << "the link outlived the simulator";
}

INSTANTIATE_TEST_SUITE_P(Signals, Z88SimStoppedConsole,
                         testing::Values(Ending{"Terminate", "popdown", SIGTERM},
                                         Ending{"HangUp", "popdown", SIGHUP},
                                         Ending{"Quit", "popdown", SIGQUIT}),
                         title_of);

}  // namespace
