// Header names no Z88 would send, each received end to end: a name that
// names no file in the current directory gives error 400 and creates
// nothing; any other is stored under its last component, kept within 255
// bytes; and nothing is ever written outside the current directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "harness/session.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::Files;
using z88test::files_in;
using z88test::Session;
using z88test::SessionOptions;

struct HostileName {
  const char* label;
  std::string name;
  std::string stored_as;  // empty: error 400 and nothing created
};

void PrintTo(const HostileName& test, std::ostream* out) { *out << test.label; }

const HostileName kNames[] = {
    {"Empty", "", ""},
    {"Dot", ".", ""},
    {"DotDot", "..", ""},
    {"DotDotAtTheEnd", ":RAM.0/..", ""},
    {"EndsInSlash", ":RAM.0/DIR/", ""},
    {"OnlySlash", "/", ""},
    {"UpAndOut", "../../OUT", "OUT"},
    {"Absolute", "/tmp/ABS", "ABS"},
    {"ControlBytes", "A\x01\x02\x7f\n\tB", "A\x01\x02\x7f\n\tB"},
    {"HighBytes", "\xe9t\xe9", "\xe9t\xe9"},
    {"Over255Bytes", std::string(300, 'n'), std::string(255, 'n')},
    // The kept 255 bytes hold no '/', so all of them name the file.
    {"SlashPast255", std::string(260, 'p') + "/LAST", std::string(255, 'p')},
    {"SlashWithin255", std::string(200, 'd') + "/" + std::string(100, 'f'), std::string(54, 'f')},
    {"Over255EndingInDots", std::string(253, '/') + "..", ""},
};

class HostileHeaderName : public testing::TestWithParam<HostileName> {};

TEST_P(HostileHeaderName, IsStoredInTheCurrentDirectoryOrRefusedWith400) {
  const HostileName& test = GetParam();
  std::string parent = (std::filesystem::temp_directory_path() / "z88ie-names-XXXXXX").string();
  ASSERT_NE(mkdtemp(parent.data()), nullptr);
  const std::string work = parent + "/work";
  ASSERT_EQ(mkdir(work.c_str(), 0755), 0);
  {
    SessionOptions options;
    options.directory = work;
    Session z88ie(options);
    ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
    z88ie.send_line(z88test::z88_file(test.name, "x"));
    if (test.stored_as.empty()) {
      ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kOutputCannotOpen));
    } else {
      ASSERT_TRUE(z88ie.wait_for_clears(3));
      ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.screen();
    }
  }
  EXPECT_EQ(files_in(parent), (Files{{"work", "<not a file>"}}));
  const Files expected = test.stored_as.empty() ? Files{} : Files{{test.stored_as, "x"}};
  EXPECT_EQ(files_in(work), expected);
  std::filesystem::remove_all(parent);
  EXPECT_FALSE(std::filesystem::exists("/tmp/ABS")) << "a file was written at an absolute path";
}

INSTANTIATE_TEST_SUITE_P(Names, HostileHeaderName, testing::ValuesIn(kNames),
                         [](const auto& case_info) { return std::string(case_info.param.label); });

}  // namespace
