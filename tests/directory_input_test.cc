// A directory typed where a file to read is asked for opens on this system
// but reads as nothing; it must be refused like a file that is not there,
// never sent or listed as if it were empty.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "harness/menu_steps.h"
#include "harness/session.h"

namespace {

struct DirectoryCase {
  const char* name;
  const char* key;
  const char* prompt;
  int code;
  const char* message;
};

void PrintTo(const DirectoryCase& c, std::ostream* out) { *out << c.name; }

class DirectoryTyped : public testing::TestWithParam<DirectoryCase> {};

TEST_P(DirectoryTyped, IsRefusedAndNothingIsSent) {
  const DirectoryCase& c = GetParam();
  z88test::Session z88ie;
  ASSERT_EQ(mkdir(z88ie.path("folder").c_str(), 0755), 0);
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, c.key, c.prompt));
  z88ie.type("folder\n");
  ASSERT_NO_FATAL_FAILURE(z88test::expect_error_then_menu(z88ie, c.code, c.message));
  EXPECT_EQ(z88ie.line_received(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, DirectoryTyped,
    testing::Values(
        DirectoryCase{"TextSend", "B",
                      "\nHost -> Z88 text file transfer\n\nHost file to transfer : ", 401,
                      "Error opening input file"},
        DirectoryCase{"BinarySend", "D",
                      "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ", 401,
                      "Error opening input file"},
        DirectoryCase{"BatchSend", "G", "Batch File to send: ", 300,
                      "Unable to open batch file for input"},
        DirectoryCase{"Catalog", "H", "Batch File to Catalog : ", 103, "Error opening batch file"}),
    [](const testing::TestParamInfo<DirectoryCase>& info) { return info.param.name; });

}  // namespace
