// Every program's --help and --version: their text is their whole output,
// so one that cannot be written must fail, not end with status 0.
#include <errno.h>
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "harness/command.h"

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
  const InformationRequest& r = GetParam();
  const auto result = run_command(r.program, {r.option}, {.output_file = "/dev/full"});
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

// z88ie runs from its menu alone: its help says how it finds its line, and
// an argument is refused before the screen changes, as it could only be a
// device meant for the launcher.
TEST(Z88ieCommandLine, HelpSaysWhereTheLineComesFrom) {
  const auto result = run_command(Z88IE_PROGRAM, {"--help"});
  EXPECT_NE(result.out.find("descriptor 3"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("z88ie-serial DEVICE"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("./run"), std::string::npos) << result.out;
}

TEST(Z88ieCommandLine, VersionIsTheProjects) {
  EXPECT_EQ(run_command(Z88IE_PROGRAM, {"--version"}).out, "z88ie " Z88IE_VERSION "\n");
}

class Z88ieRefusedArguments : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Z88ieRefusedArguments, RefusedOnStandardErrorWithStatusTwo) {
  const auto result = run_command(Z88IE_PROGRAM, GetParam());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "z88ie: takes no arguments; to use a serial port, run z88ie-serial DEVICE\n");
}

INSTANTIATE_TEST_SUITE_P(Arguments, Z88ieRefusedArguments,
                         testing::Values(std::vector<std::string>{"/dev/ttyUSB0"},
                                         std::vector<std::string>{"-x"},
                                         std::vector<std::string>{"--help", "extra"},
                                         std::vector<std::string>{"--version", "--help"},
                                         std::vector<std::string>{""}));

}  // namespace
