// Every command in z88ie's table of commands, alone and with each of its
// options, is taken by z88ie (it runs the transfer, no usage error) and
// passed on word for word by z88ie-serial: the cases come from the table,
// so a new row or option is tried here without a line of this file changed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/command.h"
#include "harness/command_session.h"
#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "process/program.h"
#include "process/z88ie_commands.h"

namespace {

using z88test::CommandSession;

// The words of a command as a script may write them.
struct Words {
  std::string name;  // for the test's name
  std::vector<std::string> words;
};

void PrintTo(const Words& c, std::ostream* out) { *out << c.name; }

// A value an option takes, by what its usage calls it: seconds, or a name.
std::string value_for(const CommandOption& option) {
  return std::string(option.value_name) == "S" ? "1" : "NOTE.TXT";
}

std::vector<Words> every_command_and_option() {
  std::vector<Words> cases;
  for (const Z88ieCommand& command : z88ie_commands()) {
    // A FILE that is not there: a send or restore ends with its error at
    // once, a backup or print makes it and waits for the Z88.
    const std::vector<std::string> file =
        command.takes_file ? std::vector<std::string>{"absent"} : std::vector<std::string>{};
    std::vector<std::string> alone = {command.name};
    alone.insert(alone.end(), file.begin(), file.end());
    cases.push_back({command.name, alone});
    for (const CommandOption& option : command.options) {
      std::vector<std::string> words = {command.name, std::string("--") + option.name};
      if (option.value_name != nullptr) words.push_back(value_for(option));
      words.insert(words.end(), file.begin(), file.end());
      std::string name = std::string(command.name) + "_" + option.name;
      for (char& c : name) {
        if (c == '-') c = '_';
      }
      cases.push_back({name, words});
    }
  }
  return cases;
}

class CommandTable : public testing::TestWithParam<Words> {};

// z88ie takes the words: the transfer runs until the Z88 hangs up, or ends
// at once with its own failure, and no usage is written.
TEST_P(CommandTable, IsTakenByZ88ie) {
  Z88_NEEDS_LINUX("/proc");
  z88test::TempDirectory folder;
  CommandSession command(GetParam().words, folder.directory());
  if (command.wait_until_z88ie_waits()) command.session().close_line();
  EXPECT_EQ(command.finish(), kFailed) << command.err();
  EXPECT_EQ(command.err().find("usage"), std::string::npos) << command.err();
}

// z88ie-serial checks the command before it opens the port and hands the
// words on as they stand, here to a program that shows what it was given.
TEST_P(CommandTable, IsPassedOnByTheLauncher) {
  z88test::TempDirectory folder;
  z88test::write_file(folder.path("program"), "#!/bin/sh\nprintf '[%s]' \"$@\"\n");
  chmod(folder.path("program").c_str(), 0755);
  z88test::SessionOptions options;
  options.program = Z88IE_SERIAL_PROGRAM;
  options.line_as_device = true;
  options.environment = {"Z88IE_PROGRAM=" + folder.path("program")};
  options.arguments = GetParam().words;
  z88test::Session launcher(options);
  EXPECT_EQ(launcher.wait_exit(), kSucceeded) << launcher.output();
  std::string shown;
  for (const std::string& word : GetParam().words) shown += "[" + word + "]";
  EXPECT_EQ(launcher.output(), shown);
}

// z88ie's help explains every option a command takes.
TEST(CommandTable, EveryOptionIsExplainedInTheHelp) {
  const z88test::CommandResult help = z88test::run_command(Z88IE_PROGRAM, {"--help"});
  ASSERT_EQ(help.status, kSucceeded);
  for (const Z88ieCommand& command : z88ie_commands()) {
    for (const CommandOption& option : command.options) {
      std::string entry = std::string("\n  --") + option.name;
      if (option.value_name != nullptr) entry += std::string(" ") + option.value_name;
      EXPECT_NE(help.out.find(entry + " "), std::string::npos) << entry;
    }
  }
}

// The manual page's entry of each command, as "man z88ie" sets it: the
// command in bold, each option, and the file it needs.
TEST(CommandTable, EveryCommandHasItsEntryInTheManualPage) {
  const std::string page = z88test::read_file(std::string(Z88IE_SOURCE_DIR) + "/docs/z88ie.1");
  const auto roff = [](std::string text) {
    for (size_t at = 0; (at = text.find('-', at)) != std::string::npos; at += 2) {
      text.insert(at, "\\");
    }
    return text;
  };
  for (const Z88ieCommand& command : z88ie_commands()) {
    const std::string start = std::string(".TP\n\\fB") + command.name + "\\fR";
    const size_t at = page.find(start);
    ASSERT_NE(at, std::string::npos) << command.name;
    const std::string entry = page.substr(at, page.find('\n', at + 4) - at);
    for (const CommandOption& option : command.options) {
      EXPECT_NE(entry.find("[\\fB" + roff(std::string("--") + option.name) + "\\fR"),
                std::string::npos)
          << entry << ": " << option.name;
    }
    EXPECT_EQ(entry.ends_with(" \\fIfile\\fR"), command.takes_file) << entry;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, CommandTable, testing::ValuesIn(every_command_and_option()),
                         [](const testing::TestParamInfo<Words>& case_info) {
                           return case_info.param.name;
                         });

}  // namespace
