// The status line's text: the fullest form that fits the terminal, never a
// byte that could act on the terminal, and figures as people read them.
#include "console/status_line.h"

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
        // Wide characters take two columns each: five of them and "ab" are
        // 12 columns, one too many for 12 columns with the last kept free.
        FitCase{"WideCharactersCountTwoColumns",
                {"ab\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad", "short"},
                12,
                "short"},
        FitCase{"WideCharactersThatFit",
                {"ab\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad", "short"},
                13,
                "ab\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad"},
        // A cut never leaves half a wide character's columns over the edge.
        FitCase{"CutBeforeAWideCharacterThatWouldCross",
                {"a\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad"},
                5,
                "a\xe4\xb8\xad"},
        // A combining mark takes no column and stays on its letter at a cut.
        FitCase{"CombiningMarksCountNoColumn",
                {"e\xcc\x81"
                 "e\xcc\x81"
                 "e\xcc\x81"
                 "e\xcc\x81",
                 "x"},
                5,
                "e\xcc\x81"
                "e\xcc\x81"
                "e\xcc\x81"
                "e\xcc\x81"},
        FitCase{"CutKeepsTheMarkOnItsLetter",
                {"e\xcc\x81"
                 "e\xcc\x81"
                 "e\xcc\x81"},
                3,
                "e\xcc\x81"
                "e\xcc\x81"},
        // Bidirectional controls and other invisible format characters
        // would turn or hide text: each of their bytes shows as '?'.
        FitCase{
            "RightToLeftOverrideShowsAsQuestionMarks", {"A\xe2\x80\xaetxt.EXE"}, 80, "A???txt.EXE"},
        FitCase{"IsolatesShowAsQuestionMarks",
                {"\xe2\x81\xa6"
                 "A\xe2\x81\xa9\xe2\x81\xa7"
                 "B\xe2\x81\xa8"},
                80,
                "???A??????B???"},
        FitCase{"ZeroWidthAndByteOrderMarkShowAsQuestionMarks",
                {"A\xe2\x80\x8b"
                 "B\xef\xbb\xbf"
                 "C\xe2\x81\xa0"},
                80,
                "A???B???C???"},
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

// Shortened to columns: ten wide characters take 20, so they do not fit 12,
// and what is left of them takes 4 columns before the dots and 4 after.
TEST(StatusFigures, AWideNameLosesItsMiddleByColumns) {
  std::string wide;
  for (const char* c :
       {"\xe4\xb8\x80", "\xe4\xba\x8c", "\xe4\xb8\x89", "\xe5\x9b\x9b", "\xe4\xba\x94",
        "\xe5\x85\xad", "\xe4\xb8\x83", "\xe5\x85\xab", "\xe4\xb9\x9d", "\xe5\x8d\x81"})
    wide += c;
  EXPECT_EQ(shortened(wide, 20), wide);
  EXPECT_EQ(shortened(wide, 12), "\xe4\xb8\x80\xe4\xba\x8c...\xe4\xb9\x9d\xe5\x8d\x81");
}

}  // namespace
