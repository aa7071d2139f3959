// z88ie-serial --check, run as a user runs it, on a pseudo-terminal standing
// in for a serial adapter, named as udev names one under /dev/serial/by-id:
// what it says for a Z88 that sends, for a speed that differs, for a Z88
// that prints, for silence and a key, and that it always puts the device
// back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/line_settings.h"
#include "harness/peer.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "platform/pseudo_terminal.h"

namespace {

using z88test::expect_same_settings;
using z88test::found_settings;
using z88test::Peer;
using z88test::Session;
using z88test::SessionOptions;

constexpr const char* kAdapter = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
constexpr const char* kPrompt =
    "Now send any file from the Z88 (Import/Export, Send).\n"
    "Waiting up to 60 seconds, or until a key is pressed.\n";
constexpr const char* kNothing =
    "nothing arrived: the Z88 is not sending. Is its Import/Export popdown in Send?\n"
    "Is the cable plugged in at both ends? Is this the adapter's port (see --list)?\n";

class LineCheck : public testing::Test {
 protected:
  LineCheck() {
    if (!open_pseudo_terminal(&z88_end_, &device_)) {
      throw std::runtime_error("no pseudo-terminal to be had");
    }
    tcsetattr(device_, TCSANOW, &before_);
    std::filesystem::create_directories(scratch_.path("serial/by-id"));
    std::filesystem::create_symlink(ttyname(device_), stable_name_);
  }
  ~LineCheck() override {
    if (z88_end_ >= 0) close(z88_end_);
    close(device_);
  }

  // The launcher checking the adapter by its stable name.
  std::unique_ptr<Session> start_check(std::vector<std::string> arguments = {},
                                       std::vector<std::string> environment = {}) {
    SessionOptions options;
    options.program = Z88IE_SERIAL_PROGRAM;
    options.with_line = false;
    arguments.insert(arguments.begin(), {"--check", stable_name_});
    options.arguments = std::move(arguments);
    options.environment = std::move(environment);
    return std::make_unique<Session>(options);
  }

  // What the check says before it listens, on a device without modem lines.
  std::string opening(const std::string& baud = "9600", const std::string& flow = "rtscts") {
    return "Checking " + stable_name_ + " at " + baud +
           " baud, 8 data bits, no parity, flow control " + flow +
           ".\n"
           "No modem lines to read: the device is a pseudo-terminal or has none.\n";
  }

  void send_from_z88(const std::string& bytes) {
    ASSERT_EQ(write(z88_end_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  termios device_settings() const {
    termios now;
    tcgetattr(device_, &now);
    return now;
  }

  void expect_device_put_back() { expect_same_settings(device_settings(), before_); }

  z88test::TempDirectory scratch_;
  const std::string stable_name_ = scratch_.path("serial/by-id/") + kAdapter;
  const termios before_ = found_settings();
  int z88_end_ = -1;
  int device_ = -1;
};

TEST_F(LineCheck, AFileFromTheZ88SaysTheLineWorks) {
  // The simulated Z88 sets the line up for itself, and puts it back when it
  // ends, so it is started first and left running: its popdown takes the
  // Send choice when the check is listening.
  const std::string choices = scratch_.path("choices");
  ASSERT_EQ(mkfifo(choices.c_str(), 0600), 0);
  z88test::write_file(scratch_.path("NOTE.TXT"), std::string(3000, '\x80'));
  Peer z88(Z88SIM_PROGRAM, {"--fd", "3", "popdown"}, z88_end_, scratch_.directory(), choices);
  const int choice = open(choices.c_str(), O_WRONLY);
  ASSERT_GE(choice, 0);
  ASSERT_TRUE(z88.wait_for("Z88> ")) << z88.output();
  const termios found = device_settings();

  auto check = start_check();
  ASSERT_TRUE(check->wait_for(kPrompt)) << check->output();
  // FF XON as it starts, an XON, then the file, of which the check reads
  // all: four times more than the line holds.
  const std::string send = "s NOTE.TXT\n";
  ASSERT_EQ(write(choice, send.data(), send.size()), static_cast<ssize_t>(send.size()));
  EXPECT_EQ(check->wait_exit(), 0) << check->output();
  EXPECT_EQ(check->output(),
            opening() + kPrompt +
                "received the header of :RAM.0/NOTE.TXT at 9600 baud: the line works\n");
  EXPECT_TRUE(z88.wait_for("Sent NOTE.TXT as :RAM.0/NOTE.TXT")) << z88.output();
  expect_same_settings(device_settings(), found);
  close(choice);
  EXPECT_EQ(z88.wait_exit(), 0) << z88.output();
}

// Bytes that are no file's header, and the one verdict each leads to: the
// speed and parity only for bytes no Z88 sends at the speed set.
struct HeardCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string bytes;
  std::string opening_baud;
  std::string opening_flow;
  std::string verdict;
};

void PrintTo(const HeardCase& c, std::ostream* out) { *out << c.name; }

class CheckHearsNoFile : public LineCheck, public testing::WithParamInterface<HeardCase> {};

TEST_P(CheckHearsNoFile, SaysWhatTheBytesWere) {
  const HeardCase& c = GetParam();
  auto check = start_check(c.arguments);
  ASSERT_TRUE(check->wait_for(kPrompt)) << check->output();
  send_from_z88(c.bytes);
  // It ends once the line has gone quiet, well before its time limit.
  EXPECT_EQ(check->wait_exit(20000), 1) << check->output();
  EXPECT_EQ(check->output(), opening(c.opening_baud, c.opening_flow) + kPrompt + c.verdict + "\n");
  expect_device_put_back();
}

const std::string kPanel9600 =
    "bytes arrive but are not Z88 data: set the Z88's Panel to 9600 baud, parity None";
const std::string kPrinting = "this is printer output: choose Send, not Print, in Import/Export";

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckHearsNoFile,
    testing::Values(
        // A Z88 at 2400 baud read at 9600: bytes with bit 7 set, no escapes.
        HeardCase{
            "SlowerZ88", {}, "\xE6\x98\x80\xF8\x00\x9E\xE0\x80\xFE", "9600", "rtscts", kPanel9600},
        // A file at the wrong speed can still hold a lone ESC N.
        HeardCase{"StrayHeaderStart",
                  {"-b", "38400", "-f", "soft"},
                  "\x1bN\x86\x1b\x9f\xf3",
                  "38400",
                  "xonxoff",
                  "bytes arrive but are not Z88 data: set the Z88's Panel to 38400 baud, parity "
                  "None"},
        // Print in Import/Export: the file's text, then ESC ESC; with the
        // printer's codes the text need not be plain.
        HeardCase{
            "Printout", {}, "Dear Sir,\r\nThank you.\r\n\x1b\x1b", "9600", "rtscts", kPrinting},
        HeardCase{"PrintoutWithPrinterCodes",
                  {},
                  "\x1b"
                  "E\xA3 12\x1b"
                  "F\r\x1b\x1b",
                  "9600",
                  "rtscts",
                  kPrinting},
        HeardCase{"PlainText", {}, "Dear Sir,\r\n", "9600", "rtscts", kPrinting},
        // The end of a file whose start came before the check listened.
        HeardCase{"TheEndOfAFile",
                  {},
                  "ab\x1b"
                  "BFF\x1b"
                  "E\x1b"
                  "Z",
                  "9600",
                  "rtscts",
                  "bytes arrive, but no file's start among them: send the file again while the "
                  "check waits"}),
    [](const testing::TestParamInfo<HeardCase>& case_info) { return case_info.param.name; });

TEST_F(LineCheck, NothingWithinTheTimeLimitSaysTheZ88IsNotSending) {
  auto check = start_check({"--flow", "none"}, {"Z88IE_SERIAL_TEST_CHECK_MS=300"});
  EXPECT_EQ(check->wait_exit(), 1) << check->output();
  EXPECT_EQ(check->output(), opening("9600", "none") +
                                 "Now send any file from the Z88 (Import/Export, Send).\n"
                                 "Waiting up to 1 second, or until a key is pressed.\n" +
                                 kNothing);
  expect_device_put_back();
}

TEST_F(LineCheck, AKeyEndsTheWaitAtOnceAndTheTerminalIsPutBack) {
  auto check = start_check();
  ASSERT_TRUE(check->wait_for(kPrompt)) << check->output();
  ASSERT_TRUE(check->wait_for_key_read());
  check->type("q");
  // Well within the 60 seconds it would wait.
  EXPECT_EQ(check->wait_exit(), 1) << check->output();
  EXPECT_EQ(check->output(), opening() + kPrompt + "stopped by a key: nothing had arrived\n");
  EXPECT_EQ(check->console_settings().c_lflag, check->console_settings_at_start().c_lflag);
  expect_device_put_back();
}

TEST_F(LineCheck, CtrlCEndsTheCheckAndPutsTheDeviceBack) {
  auto check = start_check();
  ASSERT_TRUE(check->wait_for(kPrompt)) << check->output();
  ASSERT_TRUE(check->wait_for_key_read());
  check->type("\x03");
  EXPECT_EQ(check->wait_exit(), 128 + SIGINT) << check->output();
  EXPECT_EQ(check->output(), opening() + kPrompt);
  EXPECT_EQ(check->console_settings().c_lflag, check->console_settings_at_start().c_lflag);
  expect_device_put_back();
}

TEST_F(LineCheck, ADeviceThatGoesAwaySaysSo) {
  auto check = start_check();
  ASSERT_TRUE(check->wait_for(kPrompt)) << check->output();
  // As an adapter pulled out: the port hangs up and every read fails.
  close(z88_end_);
  z88_end_ = -1;
  EXPECT_EQ(check->wait_exit(), 1) << check->output();
  EXPECT_EQ(check->output(),
            opening() + kPrompt + "the device stopped working (was the adapter unplugged?)\n");
}

TEST_F(LineCheck, AClosedOutputStillPutsTheDeviceBack) {
  // The reader of the check's lines is gone before the verdict comes.
  SessionOptions options;
  options.program = "/bin/sh";
  options.with_line = false;
  options.arguments = {"-c", "\"$0\" --check \"$1\" | true", Z88IE_SERIAL_PROGRAM, stable_name_};
  options.environment = {"Z88IE_SERIAL_TEST_CHECK_MS=300"};
  Session shell(options);
  EXPECT_EQ(shell.wait_exit(), 0) << shell.output();
  expect_device_put_back();
}

TEST_F(LineCheck, TerminatedCheckPutsTheDeviceBack) {
  auto check = start_check();
  ASSERT_TRUE(check->wait_for(kPrompt)) << check->output();
  check->signal(SIGTERM);
  EXPECT_EQ(check->wait_exit(), 128 + SIGTERM) << check->output();
  expect_device_put_back();
}

}  // namespace
