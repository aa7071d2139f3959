// The console's keys and prompts (wait_key, read_word) on a real
// terminal; the word reader alone is word_reader_test.cc.

#include "console/console.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "console/word_reader.h"
#include "platform/pseudo_terminal.h"

namespace {

// The console's input on a real pseudo-terminal in its normal (line-edited)
// mode, as a user's terminal is.
class Console : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(open_pseudo_terminal(&keyboard_, &terminal_));
    console_use_input(terminal_);
  }
  void TearDown() override {
    console_use_input(STDIN_FILENO);
    close(keyboard_);
    close(terminal_);
  }
  void type(const std::string& keys) {
    ASSERT_EQ(write(keyboard_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  int keyboard_ = -1;
  int terminal_ = -1;
};

// The second prompt takes the word the first left, without waiting for
// another line.
TEST_F(Console, TwoWordsOnOneLineAnswerTwoPrompts) {
  type("first second\n");
  char word[kWordBufferSize];
  read_word(word);
  EXPECT_STREQ(word, "first");
  read_word(word);  // would block here if the line had not been kept
  EXPECT_STREQ(word, "second");
}

TEST_F(Console, EnterAloneKeepsThePromptWaiting) {
  type("\n\n  \nname\n");
  char word[kWordBufferSize];
  read_word(word);
  EXPECT_STREQ(word, "name");
}

TEST_F(Console, KeysComeFromTheTerminalNotFromWhatAPromptLeft) {
  type("word leftover\n");
  char word[kWordBufferSize];
  read_word(word);
  EXPECT_STREQ(word, "word");
  type("k");
  EXPECT_EQ(wait_key(), 'k');
  read_word(word);
  EXPECT_STREQ(word, "leftover");
}

TEST_F(Console, AKeyIsReadWithoutEnterAndTheSettingsComeBack) {
  termios before;
  tcgetattr(terminal_, &before);
  type("a\x1b[Ab");
  EXPECT_EQ(wait_key(), 'a');
  EXPECT_EQ(wait_key(), 0);  // the arrow key, whole
  EXPECT_EQ(wait_key(), 'b');
  termios after;
  tcgetattr(terminal_, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

}  // namespace
