// The same mistake in an option reads the same in every program: each reads
// its options with the one reader, so that an unknown option, a missing
// value and a value given to an option that takes none are told alike,
// with the option as the user wrote it and exit status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/command.h"

namespace {

using z88test::run_command;

struct Program {
  const char* title;
  const char* path;
  const char* name;
  std::vector<std::string> before;  // what must come before the options
  const char* option_with_value;
  const char* flag;
};

struct Mistake {
  const char* title;
  // The arguments after the program's own, from its option and flag.
  std::vector<std::string> (*arguments)(const Program&);
  // The line the program names the mistake in, after "PROGRAM: ".
  std::string (*problem)(const Program&);
};

const Program kPrograms[] = {
    {"Launcher", Z88IE_SERIAL_PROGRAM, "z88ie-serial", {"/dev/ttyS0"}, "--baud", "--check"},
    {"Simulator", Z88SIM_PROGRAM, "z88sim", {"receive"}, "--dir", "--no-xon"},
    {"BatchTool", Z88BATCH_PROGRAM, "z88batch", {"create", "out", "in"}, "--prefix", "--force"},
};

const Mistake kMistakes[] = {
    {"UnknownLong", [](const Program&) { return std::vector<std::string>{"--colour"}; },
     [](const Program&) { return std::string("unknown option '--colour'"); }},
    {"UnknownLetter", [](const Program&) { return std::vector<std::string>{"-y"}; },
     [](const Program&) { return std::string("unknown option '-y'"); }},
    {"Abbreviated",
     [](const Program& p) { return std::vector<std::string>{std::string(p.flag).substr(0, 4)}; },
     [](const Program& p) { return "unknown option '" + std::string(p.flag).substr(0, 4) + "'"; }},
    {"MissingValue", [](const Program& p) { return std::vector<std::string>{p.option_with_value}; },
     [](const Program& p) {
       return "option '" + std::string(p.option_with_value) + "' needs a value";
     }},
    {"ValueToAFlag",
     [](const Program& p) { return std::vector<std::string>{std::string(p.flag) + "=1"}; },
     [](const Program& p) { return "option '" + std::string(p.flag) + "' takes no value"; }},
};

struct Case {
  const Program* program;
  const Mistake* mistake;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.program->title << c.mistake->title; }

std::vector<Case> every_case() {
  std::vector<Case> cases;
  for (const Program& program : kPrograms) {
    for (const Mistake& mistake : kMistakes) cases.push_back({&program, &mistake});
  }
  return cases;
}

class OptionMistake : public testing::TestWithParam<Case> {};

TEST_P(OptionMistake, ReadsTheSameInEveryProgram) {
  const Program& program = *GetParam().program;
  std::vector<std::string> arguments = program.before;
  for (const std::string& word : GetParam().mistake->arguments(program)) {
    arguments.push_back(word);
  }
  const auto result = run_command(program.path, arguments);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  const std::string first_line = result.err.substr(0, result.err.find('\n'));
  const std::string expected =
      std::string(program.name) + ": " + GetParam().mistake->problem(program);
  // z88batch adds where to look on the same line.
  EXPECT_TRUE(first_line == expected || first_line == expected + " (see z88batch --help)")
      << result.err;
}

INSTANTIATE_TEST_SUITE_P(Programs, OptionMistake, testing::ValuesIn(every_case()),
                         [](const testing::TestParamInfo<Case>& named) {
                           return std::string(named.param.program->title) +
                                  named.param.mistake->title;
                         });

}  // namespace
