// z88ie-serial, run as a user runs it, on a pseudo-terminal standing in for
// the serial device: what it does to the device, what it passes on, and how
// it refuses a device it cannot use.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "errors/error_codes.h"
#include "harness/bytes.h"
#include "harness/child_process.h"
#include "harness/command_session.h"
#include "harness/descriptors.h"
#include "harness/line_settings.h"
#include "harness/linux_only.h"
#include "harness/menu_steps.h"
#include "harness/peer.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "harness/transfer_steps.h"
#include "launcher/pacing.h"
#include "platform/pseudo_terminal.h"
#include "platform/serial_port.h"

namespace {

using z88test::every_byte_value;
using z88test::expect_same_settings;
using z88test::found_settings;
using z88test::kMainMenu;
using z88test::Session;
using z88test::SessionOptions;
using z88test::z88_file;

constexpr const char* kSupported = "(supported: 75 300 600 1200 2400 9600 19200 38400)";

SessionOptions launcher_on_line(std::vector<std::string> arguments = {}) {
  SessionOptions options;
  options.program = Z88IE_SERIAL_PROGRAM;
  options.line_as_device = true;
  options.arguments = std::move(arguments);
  return options;
}

SessionOptions launcher_without_line(std::vector<std::string> arguments) {
  SessionOptions options;
  options.program = Z88IE_SERIAL_PROGRAM;
  options.with_line = false;
  options.arguments = std::move(arguments);
  return options;
}

// The device as the launcher leaves it: its settings as they were found,
// and neither in exclusive mode nor locked, so that any program can take it.
void expect_port_given_back(const Session& launcher, const termios& before) {
  expect_same_settings(launcher.line_settings(), before);
  int fd = open(launcher.line_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  // Where the system does not tell (-1), the open above shows it: a
  // terminal in exclusive mode refuses every other open.
  EXPECT_NE(exclusive_use(fd), 1) << "the device is left in exclusive mode";
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the device is left locked";
  close(fd);
}

// What the launcher says when the device goes away, at once and at its end.
std::string gone_message(const std::string& device) {
  return "z88ie-serial: " + device +
         " went away (adapter unplugged?); plug it in again, press X, then start z88ie-serial "
         "again\n";
}

// What z88ie's menu says under itself from then on.
constexpr const char* kPortGoneUnderTheMenu = "Line: the port went away";

// A gone device let go by both programs, as the system gives an adapter
// plugged in again a new name while a descriptor of the old one is open:
// the launcher's watch (and relay) of `device` closed, and in z88ie /dev/null
// in the place of its line.
void expect_let_go(const Session& launcher, const std::string& device) {
  const std::vector<pid_t> programs = z88test::children_of(launcher.pid());
  ASSERT_EQ(programs.size(), 1u);
  EXPECT_TRUE(z88test::wait_until_released(launcher.pid(), device)) << "the launcher holds it";
  EXPECT_TRUE(z88test::wait_until_released(programs[0], device)) << "z88ie holds it";
  EXPECT_TRUE(z88test::wait_until_leads_to(programs[0], 3, "/dev/null")) << "z88ie keeps its line";
}

// The launcher running the real z88ie: what the device is set to while it
// runs, and what the launcher passes on and puts back when it ends.
struct RunCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* keys;
  int status;
  int signal_to_launcher = 0;  // sent instead of typing keys
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class LauncherRun : public testing::TestWithParam<RunCase> {};

TEST_P(LauncherRun, PassesOnTheStatusAndPutsTheDeviceBack) {
  const RunCase& c = GetParam();
  SessionOptions options = launcher_on_line(c.arguments);
  const termios before = found_settings();
  options.line_settings = before;
  Session z88ie(options);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();

  termios running = z88ie.line_settings();
  EXPECT_EQ(cfgetospeed(&running), B9600);
  EXPECT_EQ(cfgetispeed(&running), B9600);
  EXPECT_EQ(running.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(running.c_cflag & (PARENB | CSTOPB), 0u);
  EXPECT_EQ(running.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(running.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(running.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP), 0u);
  EXPECT_EQ(running.c_oflag & OPOST, 0u);
  EXPECT_EQ(running.c_cc[VMIN], 1);
  EXPECT_EQ(running.c_cc[VTIME], 0);

  ASSERT_TRUE(z88ie.wait_for_key_read());
  if (c.signal_to_launcher != 0) {
    z88ie.signal(c.signal_to_launcher);
  } else {
    z88ie.type(c.keys);
  }
  EXPECT_EQ(z88ie.wait_exit(), c.status);
  expect_port_given_back(z88ie, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherRun,
    testing::Values(
        RunCase{"ExitKey", {}, "X", 0}, RunCase{"CtrlC", {}, "\x03", 130},
        RunCase{"ExitKeyThroughRelay", {"--char-delay", "1"}, "X", 0},
        RunCase{"CtrlCThroughRelay", {"--line-delay", "1"}, "\x03", 130},
        RunCase{"TerminatedLauncherEndsZ88ie", {}, "", 128 + SIGTERM, SIGTERM},
        RunCase{"HungUpLauncherEndsZ88ie", {"--char-delay", "1"}, "", 128 + SIGHUP, SIGHUP}),
    [](const testing::TestParamInfo<RunCase>& case_info) { return case_info.param.name; });

// A terminating signal that comes before z88ie has been started (here one
// already pending when the launcher starts) is not lost: the launcher ends
// as the signal asks, without starting z88ie, the device put back.
struct EarlySignalCase {
  const char* name;
  std::vector<std::string> arguments;
  int signal_number;
};

void PrintTo(const EarlySignalCase& c, std::ostream* out) { *out << c.name; }

class SignalBeforeTheProgram : public testing::TestWithParam<EarlySignalCase> {};

TEST_P(SignalBeforeTheProgram, EndsTheLauncherWithThePortPutBack) {
  const EarlySignalCase& c = GetParam();
  SessionOptions options = launcher_on_line(c.arguments);
  const termios before = found_settings();
  options.line_settings = before;
  options.pending_signal = c.signal_number;
  Session launcher(options);
  EXPECT_EQ(launcher.wait_exit(), 128 + c.signal_number) << launcher.output();
  EXPECT_EQ(launcher.output(), "");
  expect_port_given_back(launcher, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalBeforeTheProgram,
    testing::Values(EarlySignalCase{"Terminated", {}, SIGTERM},
                    EarlySignalCase{"HungUp", {}, SIGHUP}, EarlySignalCase{"CtrlC", {}, SIGINT},
                    EarlySignalCase{"TerminatedWithTheRelay", {"--char-delay", "1"}, SIGTERM},
                    EarlySignalCase{"TerminatedBeforeTheCheck", {"--check"}, SIGTERM}),
    [](const testing::TestParamInfo<EarlySignalCase>& case_info) { return case_info.param.name; });

// A system that cannot make another process: one line naming the program
// and the cause, status 1, the device put back. The launcher runs as a user
// allowed only the one process it already is.
TEST(LauncherFork, AFailedStartIsReportedInOneLineAndThePortPutBack) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the launcher as another user";
  z88test::TempDirectory scratch;
  chmod(scratch.directory().c_str(), 0755);
  const std::string launcher_copy = scratch.path("z88ie-serial");
  z88test::write_file(launcher_copy, z88test::read_file(Z88IE_SERIAL_PROGRAM));
  chmod(launcher_copy.c_str(), 0755);
  // The script, still root, opens the device to that user, then becomes it.
  const std::string nobody = std::to_string(z88test::kUnprivilegedUser);
  z88test::write_file(scratch.path("as-nobody"),
                      "#!/bin/sh\nchmod 0666 \"$1\" && exec setpriv --reuid=" + nobody +
                          " --regid=" + nobody + " --clear-groups prlimit --nproc=1 " +
                          launcher_copy + " \"$@\"\n");
  chmod(scratch.path("as-nobody").c_str(), 0755);
  SessionOptions options = launcher_on_line();
  options.program = scratch.path("as-nobody");
  options.directory = scratch.directory();
  options.environment = {"Z88IE_PROGRAM=/bin/true"};
  // In the sanitized build, the leak check at exit needs a thread of its
  // own, which the limit refuses too.
  const char* sanitizer = getenv("ASAN_OPTIONS");
  options.environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") +
                                ":detect_leaks=0");
  const termios before = found_settings();
  options.line_settings = before;
  Session launcher(options);
  EXPECT_EQ(launcher.wait_exit(), 1) << launcher.output();
  EXPECT_EQ(launcher.output(),
            "z88ie-serial: /bin/true: cannot start: " + std::string(strerror(EAGAIN)) + "\n");
  expect_port_given_back(launcher, before);
}

// What z88ie finds on descriptor 3, as /proc shows it to a program run in
// its place.
TEST(LauncherHandOver, GivesTheDeviceReadWriteAndBlockingOnDescriptorThree) {
  Z88_NEEDS_LINUX("/proc");
  z88test::TempDirectory scratch;
  z88test::write_file(scratch.path("program"),
                      "#!/bin/sh\nexec grep flags " + z88test::proc_path("self/fdinfo/3") + "\n");
  chmod(scratch.path("program").c_str(), 0755);
  SessionOptions options = launcher_on_line();
  options.environment = {"Z88IE_PROGRAM=" + scratch.path("program")};
  Session launcher(options);
  EXPECT_EQ(launcher.wait_exit(), 0) << launcher.output();
  const std::string output = launcher.output();
  ASSERT_EQ(output.rfind("flags:", 0), 0u) << output;
  const unsigned long flags = std::stoul(output.substr(6), nullptr, 8);
  EXPECT_EQ(flags & O_ACCMODE, static_cast<unsigned long>(O_RDWR));
  EXPECT_EQ(flags & O_NONBLOCK, 0u);
}

// A device whose name starts with '-' follows "--", the options before it;
// the program runs on it at the speed asked for.
TEST(LauncherEndOfOptions, TheNameAfterItIsTheDevice) {
  z88test::TempDirectory scratch;
  int z88_end, device;
  ASSERT_TRUE(open_pseudo_terminal(&z88_end, &device));
  std::filesystem::create_symlink(ttyname(device), scratch.path("-z88"));
  z88test::write_file(scratch.path("speed"), "#!/bin/sh\nstty speed <&3\n");
  chmod(scratch.path("speed").c_str(), 0755);
  SessionOptions options = launcher_without_line({"-b", "2400", "--", "-z88"});
  options.directory = scratch.directory();
  options.environment = {"Z88IE_PROGRAM=" + scratch.path("speed")};
  Session launcher(options);
  EXPECT_EQ(launcher.wait_exit(), 0) << launcher.output();
  EXPECT_EQ(launcher.output(), "2400\n");
  close(device);
  close(z88_end);
}

// The program learns from Z88IE_LINE which line it runs on, to show it:
// the device as named, the speed, the flow control and the pacing.
struct DescriptionCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string described;  // after the device's name
};

void PrintTo(const DescriptionCase& c, std::ostream* out) { *out << c.name; }

class LineDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(LineDescription, ReachesTheProgram) {
  z88test::TempDirectory scratch;
  z88test::write_file(scratch.path("program"), "#!/bin/sh\necho \"[$Z88IE_LINE]\"\n");
  chmod(scratch.path("program").c_str(), 0755);
  SessionOptions options = launcher_on_line(GetParam().arguments);
  options.environment = {"Z88IE_PROGRAM=" + scratch.path("program"), "Z88IE_LINE=stale"};
  Session launcher(options);
  EXPECT_EQ(launcher.wait_exit(), 0) << launcher.output();
  EXPECT_EQ(launcher.output(), "[" + launcher.line_path() + GetParam().described + "]\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineDescription,
    testing::Values(DescriptionCase{"Defaults", {}, ", 9600 baud, RTS/CTS"},
                    DescriptionCase{
                        "XonXoff", {"-b", "38400", "-f", "soft"}, ", 38400 baud, XON/XOFF"},
                    DescriptionCase{"PacedWithoutHandshake",
                                    {"--flow=none", "--char-delay=3", "--line-delay=20"},
                                    ", 9600 baud, no flow control, 3 ms after each byte, 20 ms "
                                    "after each CR"}),
    [](const testing::TestParamInfo<DescriptionCase>& case_info) { return case_info.param.name; });

// Z88IE_PROGRAM as a shell takes a command: a name without a '/' is looked
// up on the PATH, passing over a folder of that name; one found nowhere is
// said to be so before the device is set up.
TEST(LauncherProgramLookup, ANameIsLookedUpOnThePath) {
  z88test::TempDirectory scratch;
  std::filesystem::create_directories(scratch.path("first/stand-in"));
  std::filesystem::create_directories(scratch.path("second"));
  z88test::write_file(scratch.path("second/stand-in"), "#!/bin/sh\necho found\n");
  chmod(scratch.path("second/stand-in").c_str(), 0755);
  const std::string path =
      "PATH=" + scratch.path("first") + ":" + scratch.path("second") + ":" + getenv("PATH");
  SessionOptions options = launcher_on_line();
  options.environment = {path, "Z88IE_PROGRAM=stand-in"};
  Session found(options);
  EXPECT_EQ(found.wait_exit(), 0) << found.output();
  EXPECT_EQ(found.output(), "found\n");

  const termios before = found_settings();
  options.line_settings = before;
  options.environment = {path, "Z88IE_PROGRAM=elsewhere"};
  Session missing(options);
  EXPECT_EQ(missing.wait_exit(), 1) << missing.output();
  EXPECT_EQ(missing.output(),
            "z88ie-serial: elsewhere: not found on the PATH (named in Z88IE_PROGRAM)\n");
  expect_port_given_back(missing, before);
}

// Speed and flow control as asked for.
struct LineCase {
  const char* name;
  std::vector<std::string> arguments;
  speed_t speed;
  bool hardware_flow;
  bool xon_xoff;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineSetup : public testing::TestWithParam<LineCase> {};

TEST_P(LineSetup, SetsSpeedAndFlowControl) {
  const LineCase& c = GetParam();
  Session z88ie(launcher_on_line(c.arguments));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();
  termios running = z88ie.line_settings();
  EXPECT_EQ(cfgetospeed(&running), c.speed);
  EXPECT_EQ(cfgetispeed(&running), c.speed);
  EXPECT_EQ((running.c_cflag & CRTSCTS) != 0, c.hardware_flow);
  EXPECT_EQ((running.c_iflag & IXON) != 0, c.xon_xoff);
  EXPECT_EQ((running.c_iflag & IXOFF) != 0, c.xon_xoff);
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("X");
  EXPECT_EQ(z88ie.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSetup,
    testing::Values(LineCase{"Defaults", {}, B9600, true, false},
                    LineCase{"Slowest", {"--baud", "75"}, B75, true, false},
                    LineCase{"Fastest", {"--baud=38400"}, B38400, true, false},
                    LineCase{"XonXoff", {"--flow", "xonxoff"}, B9600, false, true},
                    LineCase{
                        "NoFlowControl", {"--flow", "none", "--baud", "2400"}, B2400, false, false},
                    LineCase{"ShortOptions", {"-b", "2400", "-f", "soft"}, B2400, false, true},
                    LineCase{"ShortOptionsJoined", {"-b38400", "-fhard"}, B38400, true, false},
                    LineCase{"TioNames", {"--flow=soft"}, B9600, false, true}),
    [](const testing::TestParamInfo<LineCase>& case_info) { return case_info.param.name; });

TEST(LauncherBusy, ASecondLauncherOnTheSameDeviceIsRefusedAndChangesNothing) {
  SessionOptions options = launcher_on_line();
  const termios before = found_settings();
  options.line_settings = before;
  Session first(options);
  ASSERT_TRUE(first.wait_for_screen(kMainMenu)) << first.output();
  const termios running = first.line_settings();

  Session second(launcher_without_line({"--baud", "300", first.line_path()}));
  EXPECT_EQ(second.wait_exit(), 1);
  EXPECT_EQ(second.output(),
            "z88ie-serial: " + first.line_path() + ": busy (another program holds the port)\n");

  expect_same_settings(first.line_settings(), running);
  ASSERT_TRUE(first.wait_for_key_read());
  first.type("X");
  EXPECT_EQ(first.wait_exit(), 0);
  expect_same_settings(first.line_settings(), before);
}

// A device that cannot be used: one line naming it and the reason, before
// any screen, and status 1.
struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;  // "@" stands for a scratch directory
  std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheDeviceAndTheReasonInOneLine) {
  z88test::TempDirectory scratch;
  z88test::write_file(scratch.path("file"), "not a device");
  // A socket, which open() refuses as it refuses a node without a driver.
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string socket_path = scratch.path("socket");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  auto expand = [&](std::string text) {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
      text.replace(at, 1, scratch.directory());
      at += scratch.directory().size();
    }
    return text;
  };
  std::vector<std::string> arguments;
  for (const std::string& a : GetParam().arguments) arguments.push_back(expand(a));
  Session launcher(launcher_without_line(arguments));
  EXPECT_EQ(launcher.wait_exit(), 1);
  EXPECT_EQ(launcher.output(), expand(GetParam().message));
  close(listener);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    testing::Values(
        RefusalCase{"Missing", {"@/ttyUSB7"}, "z88ie-serial: @/ttyUSB7: no such device\n"},
        RefusalCase{"NullDevice", {"/dev/null"}, "z88ie-serial: /dev/null: not a terminal\n"},
        RefusalCase{"CheckOnAMissingDevice",
                    {"--check", "@/ttyUSB7"},
                    "z88ie-serial: @/ttyUSB7: no such device\n"},
        RefusalCase{
            "CheckOnAFile", {"@/file", "--check"}, "z88ie-serial: @/file: not a terminal\n"},
        RefusalCase{"RegularFile", {"@/file"}, "z88ie-serial: @/file: not a terminal\n"},
        RefusalCase{"Directory", {"@"}, "z88ie-serial: @: not a terminal\n"},
        RefusalCase{"Socket", {"@/socket"}, "z88ie-serial: @/socket: not a terminal (a socket)\n"},
        RefusalCase{"CheckOnASocket",
                    {"--check", "@/socket"},
                    "z88ie-serial: @/socket: not a terminal (a socket)\n"},
        // Opening the multiplexer makes a pseudo-terminal no program knows of.
        RefusalCase{"NewPseudoTerminal",
                    {"/dev/ptmx"},
                    "z88ie-serial: /dev/ptmx: a new pseudo-terminal: give the other end's name\n"},
        RefusalCase{"CheckOnANewPseudoTerminal",
                    {"--check", "/dev/ptmx"},
                    "z88ie-serial: /dev/ptmx: a new pseudo-terminal: give the other end's name\n"},
        RefusalCase{
            "UnsupportedSpeed",
            {"/dev/null", "--baud", "115200"},
            std::string("z88ie-serial: /dev/null: unsupported speed 115200 ") + kSupported + "\n"},
        RefusalCase{
            "SpeedTheZ88DoesNotOffer",
            {"--baud", "4800", "@/ttyUSB7"},
            std::string("z88ie-serial: @/ttyUSB7: unsupported speed 4800 ") + kSupported + "\n"}),
    [](const testing::TestParamInfo<RefusalCase>& case_info) { return case_info.param.name; });

// A terminal node with no port behind it: here a pseudo-terminal whose
// other end has gone, which refuses to open with EIO as a driver does that
// has no UART to start.
TEST(LauncherNoPort, ANodeWithoutASerialPortBehindItIsNamedSo) {
  Z88_NEEDS_LINUX("/proc");
  int master, slave;
  ASSERT_TRUE(open_pseudo_terminal(&master, &slave));
  close(master);
  const std::string node = z88test::proc_path(getpid(), "fd/" + std::to_string(slave));
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{node}, std::vector<std::string>{"--check", node}}) {
    Session launcher(launcher_without_line(arguments));
    EXPECT_EQ(launcher.wait_exit(), 1);
    EXPECT_EQ(launcher.output(),
              "z88ie-serial: no serial port behind " + node + " (input/output error)\n");
  }
  close(slave);
}

TEST(LauncherPermission, ADeviceNotOpenToTheUserIsRefusedWithAHint) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens any device";
  z88test::TempDirectory scratch;
  z88test::write_file(scratch.path("ttyS9"), "");
  chmod(scratch.path("ttyS9").c_str(), 0);
  Session launcher(launcher_without_line({scratch.path("ttyS9")}));
  EXPECT_EQ(launcher.wait_exit(), 1);
  EXPECT_EQ(launcher.output(), "z88ie-serial: permission denied: only root may open " +
                                   scratch.path("ttyS9") + " (----------)\n");
}

// A command line that cannot be understood: what is wrong, the synopsis,
// and status 2, without touching any device.
struct UsageCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* problem;
};

void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

class UsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, SaysWhatIsWrongAndEndsWithStatusTwo) {
  Session launcher(launcher_without_line(GetParam().arguments));
  EXPECT_EQ(launcher.wait_exit(), 2);
  EXPECT_EQ(launcher.output(),
            std::string("z88ie-serial: ") + GetParam().problem +
                "\nusage: z88ie-serial DEVICE [--check] [-b|--baud N] [-f|--flow MODE]\n"
                "                    [--char-delay MS] [--line-delay MS] [COMMAND [ARGS...]]\n"
                "       z88ie-serial -l|--list\n"
                "Try 'z88ie-serial --help' for more.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageError,
    testing::Values(
        UsageCase{"NoDevice", {}, "no device named"},
        UsageCase{"NoDeviceAfterOptions", {"--baud", "9600"}, "no device named"},
        UsageCase{"TwoDevices", {"/dev/ttyS0", "/dev/ttyS1"}, "more than one device named"},
        UsageCase{"UnknownOption", {"/dev/ttyS0", "--parity", "none"}, "unknown option '--parity'"},
        UsageCase{"MissingValue", {"/dev/ttyS0", "--baud"}, "option '--baud' needs a value"},
        UsageCase{"SpeedNotANumber",
                  {"/dev/ttyS0", "--baud", "fast"},
                  "option '--baud' takes a number, not 'fast'"},
        UsageCase{"NegativeDelay",
                  {"/dev/ttyS0", "--char-delay", "-1"},
                  "option '--char-delay' takes a number from 0 to 10000, not '-1'"},
        UsageCase{"DelayTooLong",
                  {"/dev/ttyS0", "--line-delay", "10001"},
                  "option '--line-delay' takes a number from 0 to 10000, not '10001'"},
        UsageCase{"DelayNotANumber",
                  {"/dev/ttyS0", "--line-delay=soon"},
                  "option '--line-delay' takes a number from 0 to 10000, not 'soon'"},
        UsageCase{"UnknownFlow",
                  {"/dev/ttyS0", "--flow=dtrdsr"},
                  "option '--flow' takes rtscts, xonxoff or none (or hard, soft), not 'dtrdsr'"},
        UsageCase{"UnknownShortFlow",
                  {"-fsideways", "/dev/ttyS0"},
                  "option '-f' takes rtscts, xonxoff or none (or hard, soft), not 'sideways'"},
        UsageCase{"ShortSpeedNotANumber",
                  {"-b", "fast", "/dev/ttyS0"},
                  "option '-b' takes a number, not 'fast'"},
        UsageCase{"ShortOptionMissingValue", {"/dev/ttyS0", "-b"}, "option '-b' needs a value"},
        UsageCase{"UnknownShortOption", {"-p", "/dev/ttyS0"}, "unknown option '-p'"},
        UsageCase{"CheckWithoutDevice", {"--check"}, "no device named"},
        UsageCase{"ListWithDevice", {"/dev/ttyS0", "-l"}, "--list takes no device"}),
    [](const testing::TestParamInfo<UsageCase>& case_info) { return case_info.param.name; });

TEST(LauncherHelp, ShowsThePanelSettingsThatMustMatch) {
  Session launcher(launcher_without_line({"--help"}));
  EXPECT_EQ(launcher.wait_exit(), 0);
  const std::string help = launcher.output();
  EXPECT_NE(help.find("usage: z88ie-serial DEVICE"), std::string::npos) << help;
  EXPECT_NE(help.find("Transmit baud rate   the --baud speed (9600 by default)"), std::string::npos)
      << help;
  EXPECT_NE(help.find("Parity               None"), std::string::npos) << help;
  // The factory setting, Xon/Xoff Yes, works with the default flow control.
  EXPECT_NE(help.find("Xon/Xoff             Yes (as from the factory) or No; Yes with --flow "
                      "xonxoff"),
            std::string::npos)
      << help;
  for (const char* option : {"  -l, --list ", "      --check ", "  -b, --baud N ",
                             "  -f, --flow MODE ", "rtscts or hard", "xonxoff or soft"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option << "\n" << help;
  }
}

TEST(LauncherVersion, ShowsTheVersion) {
  Session launcher(launcher_without_line({"--version"}));
  EXPECT_EQ(launcher.wait_exit(), 0);
  EXPECT_EQ(launcher.output(), "z88ie-serial " Z88IE_VERSION "\n");
}

// The relay, with a small program in z88ie's place that moves a known byte
// stream over descriptor 3.
class Relay : public testing::Test {
 protected:
  // Starts the launcher with `script` as the program it runs.
  SessionOptions launcher_running(const std::string& script, std::vector<std::string> arguments) {
    z88test::write_file(scratch_.path("program"), "#!/bin/sh\n" + script + "\n");
    chmod(scratch_.path("program").c_str(), 0755);
    SessionOptions options = launcher_on_line(std::move(arguments));
    options.directory = scratch_.directory();
    options.environment = {"Z88IE_PROGRAM=" + scratch_.path("program")};
    return options;
  }
  std::string file(const std::string& name) const { return scratch_.path(name); }

  z88test::TempDirectory scratch_;
};

struct PacingCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string bytes;
  int at_least_ms;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class Pacing : public Relay, public testing::WithParamInterface<PacingCase> {};

TEST_P(Pacing, SpacesOutWhatGoesToTheZ88AndKeepsItExact) {
  const PacingCase& c = GetParam();
  z88test::write_file(file("outgoing"), c.bytes);
  const auto start = std::chrono::steady_clock::now();
  Session launcher(launcher_running("exec cat outgoing >&3", c.arguments));
  ASSERT_TRUE(launcher.wait_for_line(c.bytes.size(), 30000)) << launcher.output();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(c.at_least_ms));
  EXPECT_EQ(launcher.wait_exit(), 0) << launcher.output();
  EXPECT_EQ(launcher.line_received(), c.bytes);
}

std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line\r";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pacing,
    testing::Values(PacingCase{"CharDelay", {"--char-delay", "5"}, std::string(200, 'a'), 1000},
                    PacingCase{"LineDelay", {"--line-delay", "100"}, lines(11), 1000},
                    PacingCase{"EveryByteValue", {"--char-delay", "1"}, every_byte_value(2), 512}),
    [](const testing::TestParamInfo<PacingCase>& case_info) { return case_info.param.name; });

TEST_F(Relay, PassesWhatTheZ88SendsExactlyAndItsHangUpAsADeadLine) {
  const std::string bytes = every_byte_value(16);
  // cat ends only at the end of its input: the dead line. What comes before
  // the launcher has set the device up is stale and flushed, so the Z88
  // starts sending when the program is running.
  Session launcher(launcher_running("echo ready; exec cat <&3 >incoming", {"--char-delay", "5"}));
  const std::string gone = gone_message(launcher.line_path());
  ASSERT_TRUE(launcher.wait_for("ready\n")) << launcher.output();
  launcher.send_line(bytes);
  launcher.close_line();
  // The hang-up is the device gone, said as it comes and after the end.
  EXPECT_EQ(launcher.wait_exit(), 1) << launcher.output();
  EXPECT_EQ(launcher.output(), "ready\n" + gone + gone);
  EXPECT_EQ(z88test::read_file(file("incoming")), bytes);
}

// What the program wrote last is still on the line for the Z88 after the
// launcher has ended, though nothing had read it by then: only output that
// a device still holds unsent at the end is thrown away, and a
// pseudo-terminal's output is at once the other side's input (more than
// its reader's buffer takes, so some is still on its way at the end).
struct LastBytesCase {
  const char* name;
  std::vector<std::string> arguments;
  size_t size;
};

void PrintTo(const LastBytesCase& c, std::ostream* out) { *out << c.name; }

class LastBytes : public Relay, public testing::WithParamInterface<LastBytesCase> {};

TEST_P(LastBytes, StayOnTheLineAfterTheLauncherHasEnded) {
  const LastBytesCase& c = GetParam();
  const std::string bytes = every_byte_value(static_cast<int>(c.size / 256 + 1)).substr(0, c.size);
  z88test::write_file(file("outgoing"), bytes);
  SessionOptions options = launcher_running("exec cat outgoing >&3", c.arguments);
  options.line_for_peers = true;
  Session launcher(options);
  EXPECT_EQ(launcher.wait_exit(), 0) << launcher.output();
  auto z88 = launcher.start_peer(
      "/bin/sh", {"-c", "exec head -c " + std::to_string(c.size) + " <&3"}, scratch_.directory());
  EXPECT_EQ(z88->wait_exit(), 0);
  EXPECT_EQ(z88->output(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastBytes,
                         testing::Values(LastBytesCase{"Direct", {}, 8000},
                                         LastBytesCase{"Relay", {"--char-delay", "1"}, 100}),
                         [](const testing::TestParamInfo<LastBytesCase>& case_info) {
                           return case_info.param.name;
                         });

// A Z88 that takes nothing more (it has sent XOFF; a pseudo-terminal has no
// CTS to hold low) while the program has bytes on their way to it.
class RelayHeld : public Relay {
 protected:
  // Starts the launcher on a program that writes to the line once the Z88
  // has stopped it, and ends; returns when the program has written.
  Session& start_held() {
    SessionOptions options =
        launcher_running("echo $$ >pid; echo ready; read go; printf 0123456789 >&3; echo sent",
                         {"--flow", "xonxoff", "--char-delay", "1"});
    options.line_settings = before_;
    launcher_.emplace(options);
    EXPECT_TRUE(launcher_->wait_for("ready\n")) << launcher_->output();
    launcher_->send_line("\x13");
    EXPECT_TRUE(launcher_->wait_line_drained());
    launcher_->type("\n");
    EXPECT_TRUE(launcher_->wait_for("sent\n")) << launcher_->output();
    return *launcher_;
  }
  // Waits until the program has ended (the launcher has not yet reaped it).
  bool wait_for_program_end() {
    std::string pid = z88test::read_file(file("pid"));
    const std::string stat = z88test::proc_path(pid.substr(0, pid.find('\n')) + "/stat");
    for (int tries = 0; tries < 5000; ++tries) {
      std::ifstream in(stat);
      std::string number, command, state;
      if (!(in >> number >> command >> state) || state == "Z") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  const termios before_ = found_settings();
  std::optional<Session> launcher_;
};

TEST_F(RelayHeld, TheLauncherEndsSoonAfterTheProgramAndGivesThePortBack) {
  Session& launcher = start_held();
  EXPECT_EQ(launcher.wait_exit(10000), 0) << "the launcher is still running";
  EXPECT_EQ(launcher.line_received(), "") << "the line was not held";
  expect_port_given_back(launcher, before_);
}

TEST_F(RelayHeld, ASignalAfterTheProgramHasEndedEndsTheLauncherAtOnce) {
  Z88_NEEDS_LINUX("/proc");
  Session& launcher = start_held();
  ASSERT_TRUE(wait_for_program_end());
  const auto signalled = std::chrono::steady_clock::now();
  launcher.signal(SIGTERM);
  EXPECT_EQ(launcher.wait_exit(10000), 0) << "the launcher is still running";
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(1));
  expect_port_given_back(launcher, before_);
}

// z88ie's own binary receive, with the launcher's line in between.
class ReceiveThroughLauncher : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ReceiveThroughLauncher, StoresTheFileByteForByte) {
  Session z88ie(launcher_on_line(GetParam()));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.mark();
  z88ie.type("C");
  ASSERT_TRUE(z88ie.wait_for("Go into Import/Export and send file (single)\n")) << z88ie.output();
  const std::string data = every_byte_value(8);
  z88ie.send_line(z88_file(":RAM.0/ALL.BIN", data));
  ASSERT_TRUE(z88ie.wait_for(kMainMenu, 20000)) << z88ie.output();
  EXPECT_EQ(z88test::read_file(z88ie.path("ALL.BIN")), data);
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("X");
  EXPECT_EQ(z88ie.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReceiveThroughLauncher,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--char-delay", "2"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& case_info) {
                           return case_info.param.empty() ? "Direct" : "Relay";
                         });

// The adapter pulled out while z88ie runs: the line's pseudo-terminal
// loses its far end, which hangs it up as the USB serial driver hangs up a
// port whose adapter has gone. The launcher says so at once, with z88ie
// still running, and again once z88ie has ended (its screens have cleared
// the first); it ends with status 1 whatever z88ie's, and says nothing of
// the settings it could not put back on a device that is no more.
struct GoneCase {
  const char* name;
  std::vector<std::string> arguments;
  bool mid_transfer;  // during a receive, else at the menu
};

void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }

class DeviceGone : public testing::TestWithParam<GoneCase> {};

TEST_P(DeviceGone, IsLetGoAndSaidAtOnceAndAgainAfterZ88ieWithStatusOne) {
  Z88_NEEDS_LINUX("/proc");
  const GoneCase& c = GetParam();
  Session z88ie(launcher_on_line(c.arguments));
  const std::string device = z88ie.line_path();
  const std::string gone = gone_message(device);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  if (c.mid_transfer) {
    z88ie.mark();
    z88ie.type("C");
    ASSERT_TRUE(z88ie.wait_for("Go into Import/Export and send file (single)\n")) << z88ie.output();
    z88ie.send_line(z88test::esc("N") + ":RAM.0/HALF.BIN" + z88test::esc("F") + "first half");
  }
  z88ie.close_line();
  ASSERT_TRUE(z88ie.wait_for(gone)) << z88ie.output();
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "z88ie has ended";
  ASSERT_NO_FATAL_FAILURE(expect_let_go(z88ie, device));
  // On a line of its own: not run on from the end of the status line that
  // z88ie draws in place, without a line end (the line's description at
  // the menu, the bytes so far in a receive), but written over it.
  const std::string raw = z88ie.raw_output();
  const std::string before = raw.substr(0, raw.find("z88ie-serial:"));
  const std::string on_its_line = before.substr(before.rfind('\n') + 1);
  EXPECT_TRUE(on_its_line.empty() || on_its_line.ends_with("\r\x1b[K")) << on_its_line;
  if (c.mid_transfer) {
    // z88ie's own word on the line's end; the launcher's line may come
    // before, after or inside its screen, as the two write at once.
    ASSERT_TRUE(z88ie.wait_for("<Hit any key to continue>\n")) << z88ie.output();
    std::string screens = z88ie.output();
    screens.erase(screens.find(gone), gone.size());
    EXPECT_NE(screens.find(z88test::error_screen(kReceiveLineEnded)), std::string::npos) << screens;
    ASSERT_TRUE(z88ie.wait_for_key_read());
    z88ie.mark();
    z88ie.type(" ");
    ASSERT_TRUE(z88ie.wait_for(kMainMenu)) << z88ie.output();
  }
  // The menu says the port has gone, and from now on z88ie has no line.
  EXPECT_TRUE(z88ie.wait_for_status(kPortGoneUnderTheMenu))
      << testing::PrintToString(z88ie.status_lines());
  z88ie.mark();
  ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, "C"));
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::error_screen(kSyncFailed))) << z88ie.screen();
  EXPECT_TRUE(z88ie.wait_for_status("no line: the port went away (adapter unplugged?)"))
      << testing::PrintToString(z88ie.status_lines());
  z88ie.mark();
  ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, " "));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_TRUE(z88ie.wait_for_status(kPortGoneUnderTheMenu))
      << testing::PrintToString(z88ie.status_lines());

  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.mark();
  z88ie.type("X");
  EXPECT_EQ(z88ie.wait_exit(), 1) << z88ie.output();
  const std::string output = z88ie.output();
  ASSERT_GE(output.size(), gone.size());
  EXPECT_EQ(output.substr(output.size() - gone.size()), gone) << output;
  // Twice, and no other word of the launcher's: the device is not back.
  size_t said = 0;
  for (size_t at = output.find("z88ie-serial:"); at != std::string::npos;
       at = output.find("z88ie-serial:", at + 1)) {
    EXPECT_EQ(output.compare(at, gone.size(), gone), 0) << output.substr(at);
    ++said;
  }
  EXPECT_EQ(said, 2u) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceGone,
    testing::Values(GoneCase{"AtTheMenu", {}, false}, GoneCase{"DuringAReceive", {}, true},
                    GoneCase{"AtTheMenuThroughTheRelay", {"--char-delay", "1"}, false},
                    GoneCase{"DuringAReceiveThroughTheRelay", {"--char-delay", "1"}, true}),
    [](const testing::TestParamInfo<GoneCase>& case_info) { return case_info.param.name; });

// After z88ie has ended, the launcher looks once more for the adapter it
// lost, on a scratch tree standing in for /dev: the node udev removed comes
// back, or another port appears in its place (the name a re-plugged adapter
// gets while a descriptor of the old one is open somewhere), or nothing.
struct ReturnCase {
  const char* name;
  const char* started_on;   // the device named, below the tree
  const char* comes_back;   // the port that appears, below the tree, or nullptr
  const char* stable_name;  // the by-id name that leads to it, or nullptr
  std::string said;         // after the word that the device went, with the tree's path for @
};

void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.name; }

class DeviceReturn : public testing::TestWithParam<ReturnCase> {
 protected:
  std::string device(const std::string& name) const { return devices_ + "/" + name; }
  // Links `name` below the tree to `target`, folders made as needed.
  void link(const std::string& target, const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(device(name)).parent_path());
    std::filesystem::create_symlink(target, device(name));
  }
  // A new port: a pseudo-terminal whose device `name` leads to.
  void add_port(const std::string& name) {
    int master, slave;
    ASSERT_TRUE(open_pseudo_terminal(&master, &slave));
    open_.push_back(master);
    open_.push_back(slave);
    link(ttyname(slave), name);
  }
  ~DeviceReturn() override {
    for (int fd : open_) close(fd);
  }

  z88test::TempDirectory scratch_;
  const std::string devices_ = scratch_.path("dev");
  std::vector<int> open_;
};

TEST_P(DeviceReturn, IsSaidOnceZ88ieHasEnded) {
  Z88_NEEDS_LINUX("/proc");
  const ReturnCase& c = GetParam();
  // A built-in port there from the start is not taken for one that appeared.
  ASSERT_NO_FATAL_FAILURE(add_port("ttyS0"));
  SessionOptions options = launcher_on_line();
  options.line_device_link = device(c.started_on);
  options.environment = {"Z88IE_SERIAL_TEST_DEVICE_ROOT=" + devices_};
  Session z88ie(options);
  const std::string gone = gone_message(device(c.started_on));
  // Named before the hang-up, which leaves the device no name to ask for.
  const std::string pseudo_terminal = z88ie.line_path();
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.close_line();
  ASSERT_TRUE(z88ie.wait_for(gone)) << z88ie.output();
  ASSERT_NO_FATAL_FAILURE(expect_let_go(z88ie, pseudo_terminal));
  // udev takes the gone adapter's names away, and makes the new ones.
  std::filesystem::remove(device(c.started_on));
  if (c.comes_back != nullptr) {
    ASSERT_NO_FATAL_FAILURE(add_port(c.comes_back));
  }
  if (c.stable_name != nullptr) {
    std::filesystem::remove(device(c.stable_name));
    link("../../" + std::string(c.comes_back), c.stable_name);
  }
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.mark();
  z88ie.type("X");
  EXPECT_EQ(z88ie.wait_exit(), 1) << z88ie.output();
  std::string said = c.said;
  for (size_t at = said.find('@'); at != std::string::npos; at = said.find('@')) {
    said.replace(at, 1, devices_);
  }
  const std::string output = z88ie.output();
  EXPECT_TRUE(output.ends_with(gone + said)) << output;
}

const char* const kFtdi = "serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceReturn,
    testing::Values(
        ReturnCase{"Nothing", "ttyUSB0", nullptr, nullptr, ""},
        ReturnCase{"BackUnderItsName", "ttyUSB0", "ttyUSB0", nullptr,
                   "z88ie-serial: @/ttyUSB0 is back: start z88ie-serial again\n"},
        ReturnCase{"AnotherPortWithItsStableName", "ttyUSB0", "ttyUSB1", kFtdi,
                   "z88ie-serial: @/ttyUSB0 is not back, but @/ttyUSB1 (@/" + std::string(kFtdi) +
                       ") has appeared: start z88ie-serial on it if it is the adapter\n"},
        ReturnCase{"AnotherPortWithoutOne", "ttyUSB0", "ttyACM0", nullptr,
                   "z88ie-serial: @/ttyUSB0 is not back, but @/ttyACM0 has appeared: start "
                   "z88ie-serial on it if it is the adapter\n"},
        // The stable name finds the adapter whatever number it comes back under.
        ReturnCase{
            "BackUnderItsStableName", kFtdi, "ttyUSB1", kFtdi,
            "z88ie-serial: @/" + std::string(kFtdi) + " is back: start z88ie-serial again\n"}),
    [](const testing::TestParamInfo<ReturnCase>& case_info) { return case_info.param.name; });

// While the device stays and nothing happens, the launcher sleeps in its one
// wait for the device or z88ie, and it does not mistake a healthy line for
// a gone one.
TEST(DeviceWatch, WaitsInOneCallWhileNothingHappens) {
  Z88_NEEDS_LINUX("/proc");
  Session z88ie(launcher_on_line());
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();
  // The device, polled for no event: a hang-up and an error come all the same.
  EXPECT_TRUE(z88ie.wait_until_polling_entries([](const std::vector<pollfd>& entries) {
    return entries.size() == 1 && entries[0].events == 0;
  }));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("X");
  EXPECT_EQ(z88ie.wait_exit(), 0) << z88ie.output();
}

// The pause after each byte towards the Z88, to the nanosecond. A byte
// time of ten bits at 9600 baud, or a delay of seconds, counted in a 32-bit
// long comes out as a fraction of what it is.
struct PauseCase {
  const char* name;
  ::Pacing pacing;
  unsigned char byte;
  long long nanoseconds;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class PauseAfterAByte : public testing::TestWithParam<PauseCase> {};

TEST_P(PauseAfterAByte, IsTheBytesTimeOnTheWirePlusTheDelaysAskedFor) {
  const PauseCase& c = GetParam();
  EXPECT_EQ(pause_after(c.byte, c.pacing).count(), c.nanoseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseAfterAByte,
    testing::Values(PauseCase{"At9600", {0, 0, 9600}, 'a', 1041666},
                    PauseCase{"At75", {0, 0, 75}, 'a', 133333333},
                    PauseCase{"At38400", {0, 0, 38400}, 'a', 260416},
                    PauseCase{"CharDelay", {5, 0, 9600}, 'a', 6041666},
                    PauseCase{"LongestCharDelay", {10000, 0, 9600}, 'a', 10001041666},
                    PauseCase{"LineDelayAfterCr", {10000, 10000, 2400}, '\r', 20004166666},
                    PauseCase{"NoLineDelayAfterOtherBytes", {0, 10000, 9600}, '\n', 1041666}),
    [](const testing::TestParamInfo<PauseCase>& case_info) { return case_info.param.name; });

// z88ie-serial DEVICE COMMAND: z88ie runs the command on the port and its
// status comes back through the launcher, standard output and error apart;
// a port that goes away makes it 1 whatever z88ie said. The port is put
// back as it was found.
struct LauncherCommandCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string z88;  // what the Z88 sends
  bool port_goes;   // the port hangs up after it
  int status;
  std::string out;
  std::string err;  // what standard error says, among the rest
  z88test::Files after;
};

void PrintTo(const LauncherCommandCase& c, std::ostream* out) { *out << c.name; }

class LauncherCommand : public testing::TestWithParam<LauncherCommandCase> {};

TEST_P(LauncherCommand, PassesTheCommandOnAndItsStatusBack) {
  Z88_NEEDS_LINUX("/proc");
  const LauncherCommandCase& c = GetParam();
  z88test::TempDirectory folder;
  z88test::write_file(folder.path("old.z88"), "old");
  SessionOptions options;
  options.program = Z88IE_SERIAL_PROGRAM;
  const termios before = found_settings();
  options.line_settings = before;
  z88test::CommandSession command(c.arguments, folder.directory(), options);
  if (!c.z88.empty()) {
    ASSERT_TRUE(command.wait_until_z88ie_waits());
  }
  command.session().send_line(c.z88);
  if (c.port_goes) command.session().close_line();
  EXPECT_EQ(command.finish(), c.status);
  EXPECT_EQ(command.out(), c.out);
  EXPECT_NE(command.err().find(c.err), std::string::npos) << command.err();
  if (c.status == 0) {
    EXPECT_EQ(command.err(), "");
  }
  EXPECT_EQ(z88test::files_in(folder.directory()), c.after);
  if (!c.port_goes) expect_port_given_back(command.session(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherCommand,
    testing::Values(
        LauncherCommandCase{"Done",
                            {"--baud", "38400", "receive", "--lf"},
                            z88_file("NOTE.TXT", "a\rb"),
                            false,
                            0,
                            "received NOTE.TXT, 3 bytes\n",
                            "",
                            {{"old.z88", "old"}, {"NOTE.TXT", "a\nb"}}},
        LauncherCommandCase{"Failed",
                            {"send", "--wait", "0", "nosuch"},
                            "",
                            false,
                            1,
                            "",
                            "z88ie: error 401: Error opening input file: nosuch: No such file or "
                            "directory\n",
                            {{"old.z88", "old"}}},
        LauncherCommandCase{"NotUnderstoodByZ88ie",
                            {"backup"},
                            "",
                            false,
                            2,
                            "",
                            "z88ie: backup needs a FILE\n",
                            {{"old.z88", "old"}}},
        LauncherCommandCase{
            "PortGoneDuringABackup",
            {"backup", "old.z88"},
            z88_file("A", "part"),
            true,
            1,
            "",
            "went away (adapter unplugged?); plug it in again, then start z88ie-serial again\n",
            {{"old.z88", "old"}}},
        // Cut short within a file, directly and through the pacing relay: the
        // bytes that came are stored, z88ie reports the line's end, and the
        // status is the port's going.
        LauncherCommandCase{
            "PortGoneDuringAReceive",
            {"receive"},
            z88test::esc("N") + ":RAM.0/HALF.BIN" + z88test::esc("F") + "first half",
            true,
            1,
            "",
            "went away (adapter unplugged?); plug it in again, then start z88ie-serial again\n",
            {{"old.z88", "old"}, {"HALF.BIN", "first half"}}},
        LauncherCommandCase{
            "PortGoneDuringAReceiveThroughTheRelay",
            {"--char-delay", "1", "receive"},
            z88test::esc("N") + ":RAM.0/HALF.BIN" + z88test::esc("F") + "first half",
            true,
            1,
            "",
            "went away (adapter unplugged?); plug it in again, then start z88ie-serial again\n",
            {{"old.z88", "old"}, {"HALF.BIN", "first half"}}}),
    [](const testing::TestParamInfo<LauncherCommandCase>& case_info) {
      return case_info.param.name;
    });

}  // namespace
