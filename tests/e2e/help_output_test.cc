// Every program's --help and --version: their text is their whole output,
// so one that cannot be written must fail, not end with status 0.
#include <errno.h>
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "harness/command.h"
#include "harness/linux_only.h"

namespace {

using z88test::run_command;

struct InformationRequest {
  const char* title;
  const char* program;
  const char* name;  // what the program calls itself in its messages
  const char* option;
};

void PrintTo(const InformationRequest& r, std::ostream* os) { *os << r.title; }

class HelpAndVersion : public testing::TestWithParam<InformationRequest> {};

TEST_P(HelpAndVersion, WrittenWholeExitsZero) {
  const InformationRequest& r = GetParam();
  const auto result = run_command(r.program, {r.option});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out, "");
  EXPECT_TRUE(result.out.ends_with("\n"));
  EXPECT_EQ(result.err, "");
}

TEST_P(HelpAndVersion, UnwritableOutputExitsOneWithAMessage) {
  Z88_NEEDS_LINUX("/dev/full");
  const InformationRequest& r = GetParam();
  const auto result = run_command(r.program, {r.option}, {.output_file = z88test::full_device()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, std::string(r.name) + ": standard output: " + strerror(ENOSPC) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, HelpAndVersion,
    testing::Values(
        InformationRequest{"Z88ieHelp", Z88IE_PROGRAM, "z88ie", "--help"},
        InformationRequest{"Z88ieVersion", Z88IE_PROGRAM, "z88ie", "--version"},
        InformationRequest{"Z88batchHelp", Z88BATCH_PROGRAM, "z88batch", "--help"},
        InformationRequest{"Z88batchVersion", Z88BATCH_PROGRAM, "z88batch", "--version"},
        InformationRequest{"SerialHelp", Z88IE_SERIAL_PROGRAM, "z88ie-serial", "--help"},
        InformationRequest{"SerialVersion", Z88IE_SERIAL_PROGRAM, "z88ie-serial", "--version"},
        InformationRequest{"Z88simHelp", Z88SIM_PROGRAM, "z88sim", "--help"},
        InformationRequest{"Z88simVersion", Z88SIM_PROGRAM, "z88sim", "--version"}),
    [](const testing::TestParamInfo<InformationRequest>& case_info) {
      return case_info.param.title;
    });

// z88ie runs its menu, or a command: its help says how it finds its line
// and what each command does.
TEST(Z88ieCommandLine, HelpSaysWhereTheLineComesFrom) {
  const auto result = run_command(Z88IE_PROGRAM, {"--help"});
  EXPECT_NE(result.out.find("descriptor 3"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("z88ie-serial DEVICE"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("./run"), std::string::npos) << result.out;
}

// Both z88ie's help and the launcher's, which passes a command on, name
// every command with its options.
TEST(Z88ieCommandLine, HelpShowsTheCommands) {
  for (const char* program : {Z88IE_PROGRAM, Z88IE_SERIAL_PROGRAM}) {
    const auto result = run_command(program, {"--help"});
    EXPECT_EQ(result.status, 0) << program;
    for (const char* synopsis :
         {"receive [--binary] [--lf] [--no-clobber] [--timeout S]",
          "send [--binary] [--8bit] [--wait S] [--as NAME] FILE", "backup [--timeout S] FILE",
          "restore [--wait S] [--8bit] FILE", "print [--timeout S] FILE"}) {
      EXPECT_NE(result.out.find(synopsis), std::string::npos) << program << ": " << synopsis;
    }
  }
}

TEST(Z88ieCommandLine, VersionIsTheProjects) {
  EXPECT_EQ(run_command(Z88IE_PROGRAM, {"--version"}).out, "z88ie " Z88IE_VERSION "\n");
}

// Arguments that are neither --help, --version nor a command are refused
// with a short usage: see CommandUsage in transfer_commands_test.cc, which
// holds the cases that were refused here when z88ie took no arguments.

}  // namespace
