#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/console/key_decoder.h"
#include "shell/console/program_end.h"
#include "shell/console/word_reader.h"
#include "shell/main_menu.h"

namespace {

// Key bytes from a string; a '|' marks a pause, after which the next byte
// does not follow at once.
class ScriptedKeyBytes : public KeyBytes {
 public:
  explicit ScriptedKeyBytes(std::string_view script) : script_(script) {}
  int next() override {
    if (at_ < script_.size() && script_[at_] == '|') ++at_;
    return at_ < script_.size() ? static_cast<unsigned char>(script_[at_++]) : -1;
  }
  bool follows_at_once() override { return at_ < script_.size() && script_[at_] != '|'; }
  std::string rest() const { return std::string(script_.substr(at_)); }

 private:
  std::string_view script_;
  size_t at_ = 0;
};

struct KeyCase {
  const char* name;
  std::string_view bytes;
  int key;
  std::string_view left_over;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DecodeKey : public testing::TestWithParam<KeyCase> {};

TEST_P(DecodeKey, GivesOneKeyAndLeavesTheRest) {
  ScriptedKeyBytes bytes(GetParam().bytes);
  EXPECT_EQ(decode_key(bytes), GetParam().key);
  EXPECT_EQ(bytes.rest(), GetParam().left_over);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DecodeKey,
    testing::Values(KeyCase{"Letter", "a|b", 'a', "|b"}, KeyCase{"Enter", "\r", '\r', ""},
                    KeyCase{"HighByte", "\xe9", 0xE9, ""},
                    KeyCase{"LoneEscape", "\x1b|A", kEscapeKey, "|A"},
                    KeyCase{"EscapeAtEnd", "\x1b", kEscapeKey, ""},
                    KeyCase{"ArrowUp", "\x1b[A|a", kKeyWithoutCharacter, "|a"},
                    KeyCase{"FunctionKeyWithParameters", "\x1b[15~|x", kKeyWithoutCharacter, "|x"},
                    KeyCase{"ModifiedArrow", "\x1b[1;5C", kKeyWithoutCharacter, ""},
                    KeyCase{"ApplicationModeKey", "\x1bOP|c", kKeyWithoutCharacter, "|c"},
                    KeyCase{"AltLetter",
                            "\x1b"
                            "a|b",
                            kKeyWithoutCharacter, "|b"},
                    KeyCase{"CutSequence", "\x1b[|A", kKeyWithoutCharacter, "|A"},
                    KeyCase{"EndOfInput", "", -1, ""}),
    [](const testing::TestParamInfo<KeyCase>& case_info) { return case_info.param.name; });

class StringInput : public CharInput {
 public:
  explicit StringInput(std::string_view text) : text_(text) {}
  int peek() override { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1; }
  void advance() override { ++at_; }
  std::string rest() const { return std::string(text_.substr(at_)); }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

TEST(ReadWord, SkipsLeadingWhiteSpaceAndLeavesTheDelimiter) {
  StringInput input(" \t\n\r  NOTE.TXT rest\n");
  char word[kWordBufferSize];
  ASSERT_TRUE(read_word_from(input, word));
  EXPECT_STREQ(word, "NOTE.TXT");
  EXPECT_EQ(input.rest(), " rest\n");
}

TEST(ReadWord, TwoWordsOnOneLineAnswerTwoPrompts) {
  StringInput input("first second\n");
  char word[kWordBufferSize];
  ASSERT_TRUE(read_word_from(input, word));
  EXPECT_STREQ(word, "first");
  ASSERT_TRUE(read_word_from(input, word));
  EXPECT_STREQ(word, "second");
  EXPECT_FALSE(read_word_from(input, word));
}

TEST(ReadWord, KeepsTheFirst255CharactersOfALongWordAndSaysItWasCut) {
  std::string text = std::string(256, 'x') + " " + std::string(255, 'y');
  StringInput input(text);
  char word[kWordBufferSize];
  bool cut = false;
  ASSERT_TRUE(read_word_from(input, word, &cut));
  EXPECT_EQ(std::string(word), std::string(255, 'x'));
  EXPECT_TRUE(cut);
  ASSERT_TRUE(read_word_from(input, word, &cut));
  EXPECT_EQ(std::string(word), std::string(255, 'y'));
  EXPECT_FALSE(cut);
}

TEST(ReadWord, EndOfInputBeforeAWord) {
  StringInput input("  \n ");
  char word[kWordBufferSize] = "old";
  EXPECT_FALSE(read_word_from(input, word));
  EXPECT_STREQ(word, "");
}

TEST(ReadWord, AWordCutByEndOfInputIsTaken) {
  StringInput input("abc");
  char word[kWordBufferSize];
  ASSERT_TRUE(read_word_from(input, word));
  EXPECT_STREQ(word, "abc");
}

TEST(ToUpperKey, ChangesOnlyLowerCaseLetters) {
  EXPECT_EQ(to_upper_key('a'), 'A');
  EXPECT_EQ(to_upper_key('z'), 'Z');
  EXPECT_EQ(to_upper_key('A'), 'A');
  EXPECT_EQ(to_upper_key('{'), '{');
  EXPECT_EQ(to_upper_key('`'), '`');
  EXPECT_EQ(to_upper_key(0xE1), 0xE1);
  EXPECT_EQ(to_upper_key(0), 0);
}

void end_first() { fputs("first ", stderr); }
void end_second() { fputs("second ", stderr); }
void end_third() { fputs("third ", stderr); }

TEST(ProgramEndDeathTest, RunsEachActionOnceTheLastAddedFirst) {
  // The screen, added at start, must be the last to go; an action added
  // again (the file layer adds its own at every file it opens) runs once.
  EXPECT_EXIT(
      {
        add_program_end_action(end_first);
        add_program_end_action(end_second);
        add_program_end_action(end_first);
        add_program_end_action(end_third);
        end_program(7);
      },
      testing::ExitedWithCode(7), "^third second first $");
}

}  // namespace
