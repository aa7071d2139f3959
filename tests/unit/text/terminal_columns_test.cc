// The one count of a terminal's columns and the one reader of UTF-8 that
// the status line, key H and z88batch share.
#include "text/terminal_columns.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>

#include "text/utf8.h"

namespace {

// A text in UTF-8 and the columns it must take. The expected number is neither its bytes nor its
// characters, because wide characters take two columns and combining marks none.
struct ColumnsCase {
  const char* title;
  std::string text;
  size_t columns;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct.
// Without it, a failing case would be shown as a dump of the object's bytes.
void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.title; }

class TextColumns : public testing::TestWithParam<ColumnsCase> {};

TEST_P(TextColumns, CountsWhatTheTerminalGivesEachCharacter) {
  EXPECT_EQ(text_columns(GetParam().text), GetParam().columns);
}

// The Latin text has 9 bytes but 6 characters of one column each. The Chinese one is two wide
// characters and .TXT, so 2 + 2 + 4 = 8. A mark adds nothing whether its base is narrow or wide.
// In the broken text, 0xC3 lacks its continuation byte and 0xFF can start no character, so each
// counts as one column beside the A, giving 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextColumns,
    testing::Values(ColumnsCase{"Ascii", "NOTE.TXT", 8},
                    ColumnsCase{"Latin", "K\xc3\xb6ln \xe2\x82\xac", 6},
                    ColumnsCase{"Chinese", "\xe4\xb8\xad\xe6\x96\x87.TXT", 8},
                    ColumnsCase{"Japanese", "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab", 8},
                    ColumnsCase{"Korean", "\xed\x8c\x8c\xec\x9d\xbc", 4},
                    ColumnsCase{"FullwidthLetters", "\xef\xbc\xa1\xef\xbc\xa2", 4},
                    ColumnsCase{"EmojiOutsideTheFirstPlane", "\xf0\x9f\x98\x80!", 3},
                    ColumnsCase{"CombiningAcute", "CAFE\xcc\x81", 4},
                    ColumnsCase{"TwoMarksOnOneLetter", "a\xcc\x81\xcc\xa3", 1},
                    ColumnsCase{"WideWithAMark", "\xe4\xb8\xad\xcc\x81", 2},
                    ColumnsCase{"BrokenBytesOneEach", "A\xc3\xff", 3}, ColumnsCase{"Empty", "", 0}),
    [](const testing::TestParamInfo<ColumnsCase>& case_info) { return case_info.param.title; });

// The width is the terminal's, taken as UTF-8, not the user's locale's: the
// tests run in the C locale, where the C library knows no wide character.
TEST(TextColumns, DoNotDependOnTheUsersLocale) {
  // The locale belongs to the whole process, so it is set here explicitly and does not depend on
  // what ran earlier.
  ASSERT_NE(setlocale(LC_ALL, "C"), nullptr);
  EXPECT_EQ(text_columns("\xe4\xb8\xad\xe6\x96\x87"), 4u);
  EXPECT_EQ(text_columns("e\xcc\x81"), 1u);
}

struct ShownCase {
  const char* title;
  // A code point, already decoded, so these cases do not depend on the UTF-8 reader.
  char32_t code;
  bool shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.title; }

class ShowsAsItself : public testing::TestWithParam<ShownCase> {};

TEST_P(ShowsAsItself, OnlyForCharactersThatNeitherActNorHide) {
  EXPECT_EQ(shows_as_itself(GetParam().code), GetParam().shown);
}

// Several pairs mark where a range begins or ends: 0x9F is refused and 0xA0 shown, 0x2029 is shown
// and 0x202A refused. Taking no column is not the test: the combining acute at 0x301 has no width
// of its own but is visible, so it passes, while the zero width space is refused.
INSTANTIATE_TEST_SUITE_P(
    Characters, ShowsAsItself,
    testing::Values(
        ShownCase{"Letter", U'A', true}, ShownCase{"Space", U' ', true},
        ShownCase{"Tilde", U'~', true}, ShownCase{"NoBreakSpace", 0xA0, true},
        ShownCase{"EAcute", 0xE9, true}, ShownCase{"Han", 0x4E2D, true},
        ShownCase{"CombiningAcute", 0x301, true}, ShownCase{"LastBeforeOverrides", 0x2029, true},
        ShownCase{"Escape", 0x1B, false}, ShownCase{"Newline", U'\n', false},
        ShownCase{"Delete", 0x7F, false}, ShownCase{"C1Csi", 0x9B, false},
        ShownCase{"LastC1", 0x9F, false}, ShownCase{"SoftHyphen", 0xAD, false},
        ShownCase{"ArabicLetterMark", 0x61C, false}, ShownCase{"ZeroWidthSpace", 0x200B, false},
        ShownCase{"LeftToRightMark", 0x200E, false}, ShownCase{"RightToLeftMark", 0x200F, false},
        ShownCase{"LeftToRightEmbedding", 0x202A, false},
        ShownCase{"RightToLeftOverride", 0x202E, false}, ShownCase{"WordJoiner", 0x2060, false},
        ShownCase{"InvisiblePlus", 0x2064, false}, ShownCase{"LeftToRightIsolate", 0x2066, false},
        ShownCase{"PopDirectionalIsolate", 0x2069, false},
        ShownCase{"ByteOrderMark", 0xFEFF, false}, ShownCase{"LanguageTag", 0xE0001, false},
        ShownCase{"TagLetter", 0xE0041, false}),
    [](const testing::TestParamInfo<ShownCase>& case_info) { return case_info.param.title; });

struct Utf8Case {
  const char* title;
  std::string bytes;
  size_t length;  ///< 0: no valid character starts there
  // Not compared where the length is 0, so the 0 in those rows is only a filler.
  char32_t code;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.title; }

class ReadUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(ReadUtf8, TakesValidCharactersOnly) {
  char32_t code = 0;
  // Reads at offset 0 only; bytes after the first character play no part in the result.
  const size_t length = read_utf8_character(GetParam().bytes, 0, code);
  EXPECT_EQ(length, GetParam().length);
  // What an invalid sequence leaves in `code` is not pinned, so callers should go by the length.
  if (length > 0) {
    EXPECT_EQ(code, GetParam().code);
  }
}

// The invalid rows have the right shape but a forbidden value. C0 AF and E0 80 AF both spell 0x2F,
// which fits in one byte; ED A0 80 is the surrogate 0xD800; F4 90 80 80 is 0x110000, one past the
// last code point. C2 9B is read as 0x9B even though shows_as_itself refuses that character: this
// reader judges the encoding, and whether to show the result is decided separately.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReadUtf8,
    testing::Values(Utf8Case{"Ascii", "A", 1, U'A'}, Utf8Case{"TwoBytes", "\xc3\xa9", 2, 0xE9},
                    Utf8Case{"ThreeBytes", "\xe2\x80\xae", 3, 0x202E},
                    Utf8Case{"FourBytes", "\xf0\x9f\x98\x80", 4, 0x1F600},
                    Utf8Case{"C1IsValidUtf8", "\xc2\x9b", 2, 0x9B},
                    Utf8Case{"LoneContinuation", "\x80", 0, 0},
                    Utf8Case{"CutShort", "\xe2\x80", 0, 0}, Utf8Case{"Overlong", "\xc0\xaf", 0, 0},
                    Utf8Case{"OverlongThreeBytes", "\xe0\x80\xaf", 0, 0},
                    Utf8Case{"Surrogate", "\xed\xa0\x80", 0, 0},
                    Utf8Case{"PastTheLastCodePoint", "\xf4\x90\x80\x80", 0, 0},
                    Utf8Case{"BadContinuation", "\xc3(", 0, 0}),
    [](const testing::TestParamInfo<Utf8Case>& case_info) { return case_info.param.title; });

}  // namespace
