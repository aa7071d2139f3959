// z88ie-serial's command line takes each option in every form the other
// programs take: --opt=value, --opt value, -xvalue, -x value, bundled short
// options, and -- before a device whose name starts with '-'. Read in the
// same process one command line after another, as the parser must start
// afresh each time.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "launcher/options.h"

namespace {

struct FormCase {
  const char* name;
  std::vector<std::string> arguments;
  ParsedCommand::Action action;
  std::string device;
  long baud;
  Flow flow;
  long char_delay_ms;
  long line_delay_ms;
  bool check;
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class CommandLineForms : public testing::TestWithParam<FormCase> {};

TEST_P(CommandLineForms, GiveTheSameOptions) {
  const FormCase& c = GetParam();
  const ParsedCommand command = parse_command_line(c.arguments);
  ASSERT_EQ(command.action, c.action) << command.problem;
  EXPECT_EQ(command.options.device, c.device);
  EXPECT_EQ(command.options.baud, c.baud);
  EXPECT_EQ(command.options.flow, c.flow);
  EXPECT_EQ(command.options.char_delay_ms, c.char_delay_ms);
  EXPECT_EQ(command.options.line_delay_ms, c.line_delay_ms);
  EXPECT_EQ(command.options.check, c.check);
}

constexpr auto kRun = ParsedCommand::kRun;
constexpr auto kList = ParsedCommand::kList;
constexpr auto kSoft = Flow::kXonXoff;
constexpr auto kHard = Flow::kRtsCts;

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineForms,
    testing::Values(
        FormCase{
            "LongWithEquals",
            {"/dev/ttyUSB0", "--baud=2400", "--flow=soft", "--char-delay=3", "--line-delay=20"},
            kRun,
            "/dev/ttyUSB0",
            2400,
            kSoft,
            3,
            20,
            false},
        FormCase{"LongWithTheNextWord",
                 {"--baud", "2400", "--flow", "soft", "--char-delay", "3", "--line-delay", "20",
                  "/dev/ttyUSB0"},
                 kRun,
                 "/dev/ttyUSB0",
                 2400,
                 kSoft,
                 3,
                 20,
                 false},
        FormCase{"ShortJoinedAndApart",
                 {"-b2400", "/dev/ttyUSB0", "-f", "soft"},
                 kRun,
                 "/dev/ttyUSB0",
                 2400,
                 kSoft,
                 0,
                 0,
                 false},
        FormCase{"DeviceAmongTheOptions",
                 {"--check", "/dev/ttyACM0", "-b", "38400"},
                 kRun,
                 "/dev/ttyACM0",
                 38400,
                 kHard,
                 0,
                 0,
                 true},
        FormCase{"BundledShortOptions", {"-lb2400"}, kList, "", 2400, kHard, 0, 0, false},
        FormCase{
            "BundledWithTheValueApart", {"-lf", "none"}, kList, "", 9600, Flow::kNone, 0, 0, false},
        FormCase{"EndOfOptions",
                 {"-b", "1200", "--", "-odd-name"},
                 kRun,
                 "-odd-name",
                 1200,
                 kHard,
                 0,
                 0,
                 false},
        FormCase{"EndOfOptionsAfterTheDevice",
                 {"/dev/ttyS0", "--"},
                 kRun,
                 "/dev/ttyS0",
                 9600,
                 kHard,
                 0,
                 0,
                 false},
        FormCase{"ALoneDashIsADevice", {"-"}, kRun, "-", 9600, kHard, 0, 0, false},
        FormCase{"HelpEndsTheReading",
                 {"-h", "--bogus"},
                 ParsedCommand::kHelp,
                 "",
                 9600,
                 kHard,
                 0,
                 0,
                 false},
        FormCase{"HelpInABundle", {"-lh"}, ParsedCommand::kHelp, "", 9600, kHard, 0, 0, false},
        FormCase{"Version",
                 {"--version", "/dev/ttyS0"},
                 ParsedCommand::kVersion,
                 "",
                 9600,
                 kHard,
                 0,
                 0,
                 false}),
    [](const testing::TestParamInfo<FormCase>& case_info) { return case_info.param.name; });

// A command line that is refused: what is wrong, in the words the user sees
// after "z88ie-serial: ".
struct RefusedCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string problem;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class CommandLineRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineRefused, SaysWhatIsWrong) {
  const ParsedCommand command = parse_command_line(GetParam().arguments);
  EXPECT_EQ(command.action, ParsedCommand::kRefuse);
  EXPECT_EQ(command.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefused,
    testing::Values(
        // Only whole names: an abbreviation was never an option.
        RefusedCase{"Abbreviation", {"/dev/ttyS0", "--bau", "9600"}, "unknown option '--bau'"},
        RefusedCase{"AmbiguousAbbreviation", {"/dev/ttyS0", "--ch"}, "unknown option '--ch'"},
        RefusedCase{"ValueGivenToAFlag", {"--help=me"}, "option '--help' takes no value"},
        RefusedCase{"UnknownInABundle", {"/dev/ttyS0", "--check", "-lx"}, "unknown option '-x'"},
        RefusedCase{"BundledValueNamedShort",
                    {"-lfsideways"},
                    "option '-f' takes rtscts, xonxoff or none (or hard, soft), not 'sideways'"},
        RefusedCase{"MissingValueLong", {"/dev/ttyS0", "--flow"}, "option '--flow' needs a value"},
        RefusedCase{"MissingValueInABundle", {"/dev/ttyS0", "-lb"}, "option '-b' needs a value"},
        RefusedCase{
            "SecondDeviceAfterTheEnd", {"/dev/ttyS0", "--", "/x"}, "more than one device named"},
        // The word after the device is z88ie's command: a typo is named
        // before the port is opened.
        RefusedCase{"UnknownCommand",
                    {"/dev/ttyS0", "bakup", "new.z88"},
                    "unknown command 'bakup' (z88ie's are receive, send, backup, restore, print)"},
        RefusedCase{"UnknownCommandAfterTheEnd",
                    {"/dev/ttyS0", "--", "-x"},
                    "unknown command '-x' (z88ie's are receive, send, backup, restore, print)"},
        RefusedCase{
            "CheckAndCommand", {"/dev/ttyS0", "--check", "receive"}, "--check takes no command"},
        RefusedCase{
            "ListAndCommand", {"--list", "--", "/dev/ttyS0", "receive"}, "--list takes no device"},
        // --list reads no port's line: what belongs to one conflicts with it.
        RefusedCase{"ListAndCheck", {"--list", "--check"}, "--list takes no --check"},
        RefusedCase{"CheckAndShortList", {"--check", "-l"}, "--list takes no --check"},
        RefusedCase{"ListAndDevice", {"-l", "/dev/ttyS0"}, "--list takes no device"}),
    [](const testing::TestParamInfo<RefusedCase>& case_info) { return case_info.param.name; });

// The first word after the device that is no option of the launcher's
// starts z88ie's command: it and every word after it, options and "--"
// included, are passed on as they stand, none of them read by the launcher.
struct PassedCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string device;
  long baud;
  std::vector<std::string> command;
};

void PrintTo(const PassedCase& c, std::ostream* out) { *out << c.name; }

class CommandPassedOn : public testing::TestWithParam<PassedCase> {};

TEST_P(CommandPassedOn, AsItStands) {
  const PassedCase& c = GetParam();
  const ParsedCommand command = parse_command_line(c.arguments);
  ASSERT_EQ(command.action, ParsedCommand::kRun) << command.problem;
  EXPECT_EQ(command.options.device, c.device);
  EXPECT_EQ(command.options.baud, c.baud);
  EXPECT_EQ(command.options.command, c.command);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandPassedOn,
    testing::Values(PassedCase{"None", {"/dev/ttyS0", "-b", "2400"}, "/dev/ttyS0", 2400, {}},
                    PassedCase{"AfterTheOptions",
                               {"/dev/ttyS0", "-b", "2400", "backup", "--timeout", "5", "new.z88"},
                               "/dev/ttyS0",
                               2400,
                               {"backup", "--timeout", "5", "new.z88"}},
                    PassedCase{"LauncherOptionsAfterItAreItsOwn",
                               {"--baud=19200", "/dev/ttyS0", "send", "--baud", "-h", "--", "-f"},
                               "/dev/ttyS0",
                               19200,
                               {"send", "--baud", "-h", "--", "-f"}},
                    PassedCase{"AfterTheEnd",
                               {"--", "-dev", "restore", "--wait=0", "b.z88"},
                               "-dev",
                               9600,
                               {"restore", "--wait=0", "b.z88"}}),
    [](const testing::TestParamInfo<PassedCase>& case_info) { return case_info.param.name; });

}  // namespace
