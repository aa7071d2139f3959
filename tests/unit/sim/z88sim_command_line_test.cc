// The simulated Z88's command line and the choices typed in its popdown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/command_line.h"

namespace {

using z88sim::Command;
using z88sim::LineKind;
using z88sim::Settings;

// The parser gets the words without the program's name, fills `settings`, and returns false with a
// text in `error` when it cannot. This line mixes both spellings of a value, `--fd 3` and
// `--name=:RAM.0/A`, and puts options on both sides of the command and its file.
TEST(Z88SimCommandLine, TakesOptionsBeforeAndAfterTheCommand) {
  Settings settings;
  std::string error;
  // An ASSERT, since after a failed parse the settings below would mean nothing.
  ASSERT_TRUE(z88sim::parse_command_line(
      {"--fd", "3", "send", "--name=:RAM.0/A", "a.txt", "--baud", "9600", "--no-xon"}, settings,
      error))
      << error;
  EXPECT_EQ(settings.command, Command::kSend);
  // Giving --fd does two things: it selects the kind of line and stores the number.
  EXPECT_EQ(settings.line, LineKind::kDescriptor);
  EXPECT_EQ(settings.descriptor, 3);
  EXPECT_EQ(settings.name, ":RAM.0/A");
  EXPECT_EQ(settings.files, std::vector<std::string>{"a.txt"});
  EXPECT_EQ(settings.baud, 9600);
  EXPECT_FALSE(settings.stray_xon);
}

TEST(Z88SimCommandLine, MakesItsOwnPseudoTerminalUnlessToldOtherwise) {
  Settings settings;
  std::string error;
  ASSERT_TRUE(z88sim::parse_command_line({"batch", "--dir", "in"}, settings, error)) << error;
  // With no line option given, the parser picks this kind itself.
  EXPECT_EQ(settings.line, LineKind::kOwnPseudoTerminal);
  EXPECT_EQ(settings.folder, "in");
  // Stray XONs are on unless --no-xon turns them off, so this checks the default.
  EXPECT_TRUE(settings.stray_xon);
}

TEST(Z88SimCommandLine, TakesEveryWordAfterDoubleDashAsAFile) {
  Settings settings;
  std::string error;
  ASSERT_TRUE(
      z88sim::parse_command_line({"--dir=in", "send", "--", "-A", "--no-xon"}, settings, error))
      << error;
  EXPECT_EQ(settings.command, Command::kSend);
  EXPECT_EQ(settings.folder, "in");
  // Both words look like options, and the second is a real one. The parentheses keep the comma in
  // the list from splitting the macro's arguments.
  EXPECT_EQ(settings.files, (std::vector<std::string>{"-A", "--no-xon"}));
  // Shows that --no-xon after the double dash was not also acted on.
  EXPECT_TRUE(settings.stray_xon);
}

struct UsageError {
  std::vector<std::string> args;
  // The full text expected, so rewording a message in the parser means changing its row here.
  std::string error;
};

class Z88SimUsageError : public testing::TestWithParam<UsageError> {};

TEST_P(Z88SimUsageError, IsNamedInOneLine) {
  Settings settings;
  std::string error;
  // Settings are not looked at after a failure, so nothing here promises what a failed parse
  // leaves in them.
  EXPECT_FALSE(z88sim::parse_command_line(GetParam().args, settings, error));
  EXPECT_EQ(error, GetParam().error);
}

// Beginnings of options are refused even where only one could be meant: --di is not taken for
// --dir, nor --no-x for --no-xon, as getopt_long would do. An unknown option written with a value
// is reported without it, so --no-x=1 is named as '--no-x'. Speeds start at 1, which makes 0 an
// error just like a word.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Z88SimUsageError,
    testing::Values(UsageError{{}, "no command given"},
                    UsageError{{"fly"}, "unknown command 'fly'"},
                    UsageError{{"send"}, "send needs at least one file"},
                    UsageError{{"send", "--name", "X", "a", "b"}, "--name names one file only"},
                    UsageError{{"print"}, "print needs exactly one file"},
                    UsageError{{"receive", "extra"}, "unexpected argument 'extra'"},
                    UsageError{{"receive", "--baud", "fast"},
                               "option '--baud' takes a line speed from 1 to 4000000, not 'fast'"},
                    UsageError{{"receive", "--baud", "0"},
                               "option '--baud' takes a line speed from 1 to 4000000, not '0'"},
                    UsageError{{"receive", "--fd"}, "option '--fd' needs a value"},
                    UsageError{{"receive", "--colour"}, "unknown option '--colour'"},
                    UsageError{{"receive", "--no-xon=1"}, "option '--no-xon' takes no value"},
                    UsageError{{"receive", "-x"}, "unknown option '-x'"},
                    UsageError{{"receive", "--p"}, "unknown option '--p'"},
                    UsageError{{"receive", "--di", "x"}, "unknown option '--di'"},
                    UsageError{{"receive", "--no-x=1"}, "unknown option '--no-x'"},
                    UsageError{{"receive", "--f"}, "unknown option '--f'"},
                    UsageError{{"popdown", "--line"}, "option '--line' needs a value"}));

// The popdown works with two Settings: `program` comes from the command line and stays as it is,
// and each typed choice is worked out from it into `choice`.
TEST(Z88SimPopdown, TakesShortChoicesAndKeepsTheLineOptions) {
  Settings program;
  Settings choice;
  std::string error;
  ASSERT_TRUE(z88sim::parse_command_line({"--no-xon", "popdown"}, program, error));
  ASSERT_TRUE(z88sim::parse_popdown_choice({"s", "--name", "N", "a"}, program, choice, error))
      << error;
  EXPECT_EQ(choice.command, Command::kSend);
  EXPECT_EQ(choice.name, "N");
  // `choice` is passed in again still holding the name N and the file a, so this parse must clear
  // both.
  ASSERT_TRUE(z88sim::parse_popdown_choice({"s", "b"}, program, choice, error)) << error;
  EXPECT_EQ(choice.name, "") << "a name given for one send is not kept for the next";
  EXPECT_EQ(choice.files, std::vector<std::string>{"b"});
  // Only the first element spells out std::pair: the loop's element type is deduced from it, and
  // the bare braces after it are converted to that type.
  for (auto [word, command] : {std::pair{"r", Command::kReceive},
                               {"b", Command::kBatch},
                               {"e", Command::kEndBatch},
                               {"l", Command::kList},
                               {"q", Command::kQuit}}) {
    ASSERT_TRUE(z88sim::parse_popdown_choice({word}, program, choice, error))
        << word << ": " << error;
    EXPECT_EQ(choice.command, command) << word;
  }
  // Comes from the --no-xon of the command line, and still holds after seven choices that never
  // mentioned it.
  EXPECT_FALSE(choice.stray_xon);
  EXPECT_FALSE(z88sim::parse_popdown_choice({"r", "--fd", "3"}, program, choice, error))
      << "the line cannot change inside the popdown";
}

// The header names the program's folder for the whole session, so an
// option typed after one choice must not carry over into the next.
TEST(Z88SimPopdown, OptionsOfAChoiceHoldForThatChoiceOnly) {
  Settings program;
  Settings choice;
  std::string error;
  ASSERT_TRUE(
      z88sim::parse_command_line({"--dir", "home", "--baud", "9600", "popdown"}, program, error));
  // Overrides all three values at once, so that each has something to leak into the next choice.
  ASSERT_TRUE(z88sim::parse_popdown_choice({"b", "--dir", "back", "--baud", "2400", "--no-xon"},
                                           program, choice, error))
      << error;
  EXPECT_EQ(choice.folder, "back");
  EXPECT_EQ(choice.baud, 2400);
  EXPECT_FALSE(choice.stray_xon);
  // The first round matters most: `choice` enters it with back, 2400 and no XON, and must leave
  // with the program's home and 9600. Repeating b shows that even the same command starts afresh.
  for (const char* next : {"b", "r", "l", "e"}) {
    ASSERT_TRUE(z88sim::parse_popdown_choice({next}, program, choice, error)) << error;
    EXPECT_EQ(choice.folder, "home") << next;
    EXPECT_EQ(choice.baud, 9600) << next;
    // True because the command line gave no --no-xon; the one typed for the earlier choice is
    // gone.
    EXPECT_TRUE(choice.stray_xon) << next;
  }
  // The overrides must be written to `choice` alone, or every later choice would inherit them.
  EXPECT_EQ(program.folder, "home");
}

}  // namespace
