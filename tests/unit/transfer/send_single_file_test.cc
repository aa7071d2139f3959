#include "transfer/send_single_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "harness/in_process.h"
#include "harness/linux_only.h"
#include "harness/screens.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "link/serial_link.h"
#include "shell/options.h"
#include "transfer/transfer_request.h"

namespace {

using namespace std::string_literals;

// Where the pause came, as it shows among the bytes the Z88 receives.
const std::string kPauseMark = "<pause " + std::to_string(kSendPauseSeconds) + ">";

const std::string kPrompt = "\n\nHost file to transfer : ";

std::string title(int mode) {
  return mode == kTextMode ? "\nHost -> Z88 text file transfer"
                           : "\nHost -> Z88 binary file transfer";
}

// One file on the line as the Z88 receives it (\033 is ESC).
std::string framed(const std::string& name, const std::string& data) {
  return "\033N" + name + "\033F" + data + "\033Z";
}

// How many descriptors this process has open, asked of each in turn.
int open_descriptors() {
  const long limit = sysconf(_SC_OPEN_MAX);
  const int last = limit > 0 && limit < 65536 ? static_cast<int>(limit) : 65536;
  int count = 0;
  for (int fd = 0; fd < last; ++fd) count += fcntl(fd, F_GETFD) != -1 ? 1 : 0;
  return count;
}

// The operation run in this process: its keyboard a pipe holding what the
// user types, its line one end of a socket pair (the Z88 holds the other),
// its screen a file, its working directory a fresh temporary one. The pause
// does not wait: it puts a mark on the line, so the bytes show when it came.
class SendSingleFileTest : public testing::Test {
 protected:
  SendSingleFileTest() : settings_(mark_pause) {}

  void SetUp() override {
    old_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_.directory());
    z88_reader_.start(line_.z88(), false);
    current_ = this;
  }

  void TearDown() override {
    current_ = nullptr;
    keyboard_.reset();
    z88_reader_.stop();
    std::filesystem::current_path(old_directory_);
  }

  void make_file(const std::string& name, std::string_view content) {
    const std::filesystem::path file = directory_.path(name);
    std::filesystem::create_directories(file.parent_path());
    z88test::write_file(file.string(), content);
  }

  // Gives the keyboard `typed` and nothing more.
  void type(std::string_view typed) { keyboard_.emplace(typed); }

  // Runs the operation on the keyboard given; its screen goes to screen_.
  int run(int mode) {
    fflush(stdout);
    const int saved_stdout = dup(STDOUT_FILENO);
    FILE* screen = tmpfile();
    dup2(fileno(screen), STDOUT_FILENO);
    // 0 when sent or given up at Esc, -1 after an error.
    const int result = send_single_file(settings_.transfer, mode).failed() ? -1 : 0;
    fflush(stdout);
    dup2(saved_stdout, STDOUT_FILENO);
    close(saved_stdout);
    rewind(screen);
    screen_.clear();
    for (int c = getc(screen); c != EOF; c = getc(screen)) screen_ += static_cast<char>(c);
    fclose(screen);
    return result;
  }

  // Everything the program has put on the line. Hangs up its end, so the
  // reader sees where the bytes end.
  std::string line() {
    shutdown(line_.host(), SHUT_WR);
    for (int i = 0; i < 2000 && !z88_reader_.ended(); ++i) usleep(5000);
    return z88_reader_.bytes();
  }

  // The Z88 goes away: its end of the line is closed.
  void hang_up() {
    z88_reader_.stop();
    line_.close_z88();
  }

  static void mark_pause(int seconds) {
    const std::string mark = "<pause " + std::to_string(seconds) + ">";
    // Fails harmlessly when the test has hung up the line.
    if (write(current_->line_.host(), mark.data(), mark.size()) < 0) return;
  }

  static inline SendSingleFileTest* current_ = nullptr;
  z88test::TempDirectory directory_;
  std::filesystem::path old_directory_;
  z88test::InProcessLine line_{z88test::InProcessLine::Kind::kSocketPair};
  z88test::InProcessSettings settings_;
  std::optional<z88test::PipeKeyboard> keyboard_;
  z88test::Collector z88_reader_;
  std::string screen_;
};

struct SendCase {
  const char* name;
  int mode;
  int seven_bit;
  std::string file_name;  // as typed, which is also the host file's path
  std::string content;
  std::string data;  // what goes between ESC F and ESC Z
};

void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class SendSingleFile : public SendSingleFileTest, public testing::WithParamInterface<SendCase> {};

TEST_P(SendSingleFile, PutsExactlyTheseBytesOnTheLineAfterThePause) {
  const SendCase& c = GetParam();
  make_file(c.file_name, c.content);
  settings_.transfer.seven_bit_link = c.seven_bit;
  type(c.file_name + "\n");
  const int descriptors = open_descriptors();

  EXPECT_EQ(run(c.mode), 0);

  EXPECT_EQ(line(), std::string(kPauseMark) + framed(c.file_name, c.data));
  EXPECT_EQ(screen_, "\f" + title(c.mode) + kPrompt);
  EXPECT_EQ(open_descriptors(), descriptors) << "the file was left open";
}

const std::string k511(511, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, SendSingleFile,
    testing::Values(
        SendCase{"EmptyTextFile", kTextMode, 1, "empty.txt", "", ""},
        SendCase{"EmptyBinaryFile", kBinaryMode, 1, "empty.bin", "", ""},
        SendCase{"LineAbThenAnEmptyLine", kTextMode, 1, "ab.txt", "ab\r\n\r\n", "ab\r\r"},
        SendCase{"LastLineWithoutLineEnd", kTextMode, 1, "last.txt", "ab\r\ncd", "ab\rcd\r"},
        SendCase{"LineEndsWithoutCr", kTextMode, 1, "unix.txt", "ab\ncd\n", "ab\rcd\r"},
        SendCase{"Line600", kTextMode, 1, "600.txt", std::string(600, 'x') + "\r\n",
                 k511 + "\r" + std::string(89, 'x') + "\r"},
        SendCase{"Line511", kTextMode, 1, "511.txt", k511 + "\r\n", k511 + "\r\r"},
        SendCase{"Line512", kTextMode, 1, "512.txt", k511 + "y\r\n", k511 + "\ry\r"},
        SendCase{"Line511AtTheEndWithoutLineEnd", kTextMode, 1, "511e.txt", k511, k511 + "\r"},
        SendCase{"CrNotFollowedByLf", kTextMode, 1, "cr.txt", "a\rb\r\n", "ab\r"},
        SendCase{"CtrlZEndsText", kTextMode, 1, "z.txt",
                 "ab\x1a"
                 "cd\r\nef\r\n",
                 "ab\r"},
        SendCase{"CtrlZAtALineStartEndsText", kTextMode, 1, "z2.txt",
                 "ab\r\n\x1a"
                 "cd\r\n",
                 "ab\r"},
        SendCase{"CtrlZInBinary", kBinaryMode, 1, "z.bin",
                 "ab\x1a"
                 "cd",
                 "ab\033B1Acd"},
        SendCase{"CrLfInBinary", kBinaryMode, 1, "crlf.bin", "\r\n", "\033B0D\033B0A"},
        SendCase{"E9InText7Bit", kTextMode, 1, "e9.txt", "\xe9\r\n", "\033BE9\r"},
        SendCase{"E9InText8Bit", kTextMode, 0, "e9.txt", "\xe9\r\n", "\xe9\r"},
        SendCase{"E9InBinary7Bit", kBinaryMode, 1, "e9.bin", "\xe9", "\033BE9"},
        SendCase{"E9InBinary8Bit", kBinaryMode, 0, "e9.bin", "\xe9", "\xe9"},
        SendCase{"BinaryBoundaries7Bit", kBinaryMode, 1, "b7.bin", "\x00\x1f\x20\x7f\x80\xff"s,
                 "\033B00\033B1F\x20\x7f\033B80\033BFF"},
        SendCase{"BinaryBoundaries8Bit", kBinaryMode, 0, "b8.bin", "\x00\x1f\x20\x7f\x80\xff"s,
                 "\033B00\033B1F\x20\x7f\x80\xff"},
        SendCase{"ControlBytesInTextPlain", kTextMode, 1, "ctl.txt", "\x01\tb\x1f\x7f\r\n",
                 "\x01\tb\x1f\x7f\r"},
        SendCase{"HighBytesInText7Bit", kTextMode, 1, "hi.txt", "\x7f\x80\xff\r\n",
                 "\x7f\033B80\033BFF\r"},
        SendCase{"EscInText7Bit", kTextMode, 1, "esc.txt", "a\033Eb\r\n", "a\033B1BEb\r"},
        SendCase{"EscInText8Bit", kTextMode, 0, "esc.txt", "\033Z\r\n", "\033B1BZ\r"},
        SendCase{"NulInTextIsSentAsData", kTextMode, 1, "nul.txt", "a\0b\r\ncd\r\n"s,
                 "a\0b\rcd\r"s},
        SendCase{"NameWithDosPath", kTextMode, 1, "A:\\DOCS\\NOTE.TXT", "hi\r\n", "hi\r"},
        SendCase{"NameWithHostPath", kBinaryMode, 1, "docs/sub/note.bin", "hi", "hi"},
        SendCase{"NameBytesNeverEscaped", kBinaryMode, 1, "caf\xe9\x1b", "", ""}),
    [](const testing::TestParamInfo<SendCase>& case_info) {
      return std::string(case_info.param.name);
    });

TEST_F(SendSingleFileTest, MissingFileReports401WithoutPauseOrBytes) {
  type("missing.txt k");
  const int descriptors = open_descriptors();
  EXPECT_EQ(run(kTextMode), -1);
  EXPECT_EQ(line(), "");
  EXPECT_EQ(screen_, "\f" + title(kTextMode) + kPrompt + "\f" +
                         z88test::error_screen(kInputCannotOpen, "Error opening input file"));
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST_F(SendSingleFileTest, DeadLineReports403AndClosesTheFile) {
  make_file("a.txt", "ab\r\n");
  hang_up();
  type("a.txt k");
  const int descriptors = open_descriptors();
  // The program ignores SIGPIPE, so that a gone line is a failed write.
  auto previous = signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(run(kTextMode), -1);
  signal(SIGPIPE, previous);
  EXPECT_EQ(screen_, "\f" + title(kTextMode) + kPrompt + "\f" +
                         z88test::error_screen(kFileSendWriteFailed, "Error writing file to Z88"));
  EXPECT_EQ(open_descriptors(), descriptors) << "the file was left open";
}

struct FailureCase {
  const char* name;
  int mode;
  std::string line;   // one line of the file, repeated
  std::string sent;   // what it becomes on the line
  size_t line_takes;  // bytes the line takes before its writes fail
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LineFailingMidway : public SendSingleFileTest,
                          public testing::WithParamInterface<FailureCase> {};

// All this process has read so far, by any means.
size_t bytes_read_by_this_process() {
  std::ifstream io(z88test::proc_path("self/io"));
  std::string field;
  size_t count = 0;
  while (io >> field >> count) {
    if (field == "rchar:") return count;
  }
  return 0;
}

// The line is a regular file that takes only so many bytes (the file size
// limit, with SIGXFSZ ignored, fails every write past it); the host file is
// far longer than what the line takes, and what this process reads during
// the send tells how much of it the send read.
TEST_P(LineFailingMidway, StopsAtTheFirstFailedWriteAndReports403) {
  Z88_NEEDS_LINUX("/proc");
  const FailureCase& c = GetParam();
  constexpr size_t kFileSize = 1 << 20;
  std::string content;
  while (content.size() < kFileSize) content += c.line;
  make_file("big", content);
  const int line = open("line", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(line, 0);
  link_use_descriptor(line);
  settings_.transfer.seven_bit_link = 1;
  auto previous_pipe = signal(SIGPIPE, SIG_IGN);
  auto previous_xfsz = signal(SIGXFSZ, SIG_IGN);
  rlimit saved_limit;
  getrlimit(RLIMIT_FSIZE, &saved_limit);

  type("big k");
  rlimit limit = {c.line_takes, saved_limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
  const size_t read_before = bytes_read_by_this_process();
  const int result = run(c.mode);
  const size_t taken_from_file = bytes_read_by_this_process() - read_before;
  setrlimit(RLIMIT_FSIZE, &saved_limit);
  close(line);
  signal(SIGXFSZ, previous_xfsz);
  signal(SIGPIPE, previous_pipe);

  EXPECT_EQ(result, -1);
  EXPECT_EQ(screen_, "\f" + title(c.mode) + kPrompt + "\f" +
                         z88test::error_screen(kFileSendWriteFailed, "Error writing file to Z88"));
  std::string expected = "\033Nbig\033F";
  while (expected.size() < c.line_takes) expected += c.sent;
  EXPECT_EQ(z88test::read_file(directory_.path("line")), expected.substr(0, c.line_takes));
  EXPECT_LT(taken_from_file, kFileSize / 2) << "the send went on after the line failed";
}

// The header takes 7 bytes; each case fails inside the data.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFailingMidway,
    testing::Values(
        FailureCase{"PlainTextByte", kTextMode, std::string(99, 'x') + "\r\n",
                    std::string(99, 'x') + "\r", 7 + 100 * 30 + 50},
        FailureCase{"CrEndingAPiece", kTextMode, std::string(99, 'x') + "\r\n",
                    std::string(99, 'x') + "\r", 7 + 100 * 30 + 99},
        FailureCase{"FirstByteOfAnEscape", kBinaryMode, "\xe9", "\033BE9", 7 + 4 * 1000},
        FailureCase{"LastByteOfAnEscape", kBinaryMode, "\xe9", "\033BE9", 7 + 4 * 1000 + 3}),
    [](const testing::TestParamInfo<FailureCase>& case_info) {
      return std::string(case_info.param.name);
    });

TEST_F(SendSingleFileTest, SecondWordTypedStaysForTheNextPrompt) {
  make_file("one.txt", "1\r\n");
  make_file("two.bin", "2");
  type("one.txt two.bin\n");
  EXPECT_EQ(run(kTextMode), 0);
  EXPECT_EQ(run(kBinaryMode), 0);
  EXPECT_EQ(screen_, "\f" + title(kBinaryMode) + kPrompt);
  EXPECT_EQ(line(), std::string(kPauseMark) + framed("one.txt", "1\r") + std::string(kPauseMark) +
                        framed("two.bin", "2"));
}

}  // namespace
