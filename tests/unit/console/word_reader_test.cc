// The word reader on in-memory input: one whitespace-delimited word of a
// prompt, kept to the buffer. On a real terminal, console_test.cc.
#include "console/word_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Keeps its place between calls, so one input can serve several reads in a row.
class StringInput : public CharInput {
 public:
  explicit StringInput(std::string_view text) : text_(text) {}
  // The cast keeps a byte such as 0xFF at 255, distinct from the -1 for the end.
  int peek() override { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1; }
  // Has no bound of its own: one step past the end and rest() would throw from substr.
  void advance() override { ++at_; }
  std::string rest() const { return std::string(text_.substr(at_)); }

 private:
  // Only a view: the text must outlive the reader.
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

TEST(ReadWord, KeepsTheFirst255CharactersOfALongWordAndSaysItWasCut) {
  std::string text = std::string(256, 'x') + " " + std::string(255, 'y');
  StringInput input(text);
  char word[kWordBufferSize];
  bool cut = false;
  ASSERT_TRUE(read_word_from(input, word, &cut));
  EXPECT_EQ(std::string(word), std::string(255, 'x'));
  EXPECT_TRUE(cut);
  // Gives the y's only if the first read also consumed the 256th x; exactly 255 characters fit, so
  // cut must go back to false.
  ASSERT_TRUE(read_word_from(input, word, &cut));
  EXPECT_EQ(std::string(word), std::string(255, 'y'));
  EXPECT_FALSE(cut);
}

TEST(ReadWord, EndOfInputBeforeAWord) {
  StringInput input("  \n ");
  // The old content shows that a failed read still empties the word.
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

}  // namespace
