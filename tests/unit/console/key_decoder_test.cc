// The key decoder: one key from the bytes a terminal sends, a sequence
// (arrows, function keys) taken whole, the bytes after it left; and a key's
// upper case.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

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

// The menu takes a letter key in either case.
TEST(ToUpperKey, ChangesOnlyLowerCaseLetters) {
  EXPECT_EQ(to_upper_key('a'), 'A');
  EXPECT_EQ(to_upper_key('z'), 'Z');
  EXPECT_EQ(to_upper_key('A'), 'A');
  EXPECT_EQ(to_upper_key('{'), '{');
  EXPECT_EQ(to_upper_key('`'), '`');
  EXPECT_EQ(to_upper_key(0xE1), 0xE1);
  EXPECT_EQ(to_upper_key(0), 0);
}

}  // namespace
