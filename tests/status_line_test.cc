// The status line's text: the fullest form that fits the terminal, never a
// byte that could act on the terminal, and figures as people read them.
#include "shell/console/status_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FitCase {
  const char* title;
  StatusForms forms;
  int columns;
  std::string shown;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.title; }

class StatusFit : public testing::TestWithParam<FitCase> {};

TEST_P(StatusFit, DrawsTheFullestFormThatFitsLeavingTheLastColumnFree) {
  EXPECT_EQ(fitted_status_text(GetParam().forms, GetParam().columns), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, StatusFit,
    testing::Values(
        FitCase{"FirstFits", {"Receiving NOTE.TXT", "NOTE.TXT"}, 80, "Receiving NOTE.TXT"},
        FitCase{"OneColumnShortTakesTheNext", {"abcdefghij", "abc"}, 10, "abc"},
        FitCase{"ExactlyOneShortOfTheWidth", {"abcdefghi", "abc"}, 10, "abcdefghi"},
        FitCase{"NoneFitsCutsTheLast", {"abcdefghijkl", "abcdefghijk"}, 6, "abcde"},
        FitCase{"ControlBytesShowAsQuestionMarks", {"a\rb\x1b[2Jc\x9b"}, 80, "a?b?[2Jc?"},
        FitCase{"Utf8IsKeptAndCountedAsOneColumn",
                {"K\xc3\xb6ln \xe2\x82\xac", "x"},
                7,
                "K\xc3\xb6ln \xe2\x82\xac"},
        FitCase{"BrokenUtf8ShowsAsQuestionMarks", {"a\xc3(b\xed\xa0\x80"}, 80, "a?(b???"},
        FitCase{"NoForms", {}, 80, ""}),
    [](const testing::TestParamInfo<FitCase>& case_info) { return case_info.param.title; });

TEST(StatusFigures, AreGroupedAndNamedAsPeopleReadThem) {
  EXPECT_EQ(grouped(0), "0");
  EXPECT_EQ(grouped(999), "999");
  EXPECT_EQ(grouped(1000), "1,000");
  EXPECT_EQ(grouped(84120), "84,120");
  EXPECT_EQ(grouped(1234567), "1,234,567");
  EXPECT_EQ(bytes_text(1), "1 byte");
  EXPECT_EQ(bytes_text(52), "52 bytes");
  EXPECT_EQ(files_text(1), "1 file");
  EXPECT_EQ(files_text(7), "7 files");
  EXPECT_EQ(duration_text(7), "7 s");
  EXPECT_EQ(duration_text(60), "1 min");
  EXPECT_EQ(duration_text(125), "2 min 5 s");
  EXPECT_EQ(duration_text(4800), "1 h 20 min");
}

TEST(StatusFigures, ALongNameLosesItsMiddle) {
  EXPECT_EQ(shortened("short.txt", 24), "short.txt");
  const std::string cut = shortened("a-very-long-name-of-a-file.txt", 20);
  EXPECT_EQ(cut, "a-very-lo...file.txt");
  EXPECT_LE(cut.size(), 20u);
}

}  // namespace
