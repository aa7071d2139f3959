#include <gtest/gtest.h>

#include <string>

#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"

namespace {

using z88test::kClear;
using z88test::kMainMenu;
using z88test::Session;

constexpr const char* kSevenBits =
    "Options set menu\n\n"
    "  A) 7 Bit transfers *\n"
    "  B) 8 Bit transfers \n"
    "\n  Q) Quit to previous menu\n";

constexpr const char* kEightBits =
    "Options set menu\n\n"
    "  A) 7 Bit transfers \n"
    "  B) 8 Bit transfers *\n"
    "\n  Q) Quit to previous menu\n";

// The program at its option screen, reached from the main menu with `key`.
class OptionScreen : public testing::Test {
 protected:
  void open_options(const char* key = "J") {
    ASSERT_TRUE(z88ie_.wait_for_screen(kMainMenu));
    press(key, kSevenBits);
  }
  // Types one key and waits for the single redraw it causes.
  void press(const char* key, const char* expected_screen) {
    const size_t before = z88ie_.clears();
    // Typed once the key read has begun, so the key is neither echoed nor
    // held back as part of an edited line.
    ASSERT_TRUE(z88ie_.wait_for_key_read());
    z88ie_.type(key);
    ASSERT_TRUE(z88ie_.wait_for_clears(before + 1)) << "after " << key;
    ASSERT_TRUE(z88ie_.wait_for_screen(expected_screen)) << "after " << key << ":\n"
                                                         << z88ie_.screen();
  }
  Session z88ie_;
};

TEST_F(OptionScreen, FirstEntryShowsSevenBitsChosen) {
  open_options();
  EXPECT_EQ(z88ie_.output(), std::string(kClear) + kMainMenu + kClear + kSevenBits);
}

TEST_F(OptionScreen, LowerCaseJOpensItToo) { open_options("j"); }

struct KeyCase {
  const char* name;
  const char* eight_bits;
  const char* seven_bits;
  const char* quit;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ChoiceKeys : public OptionScreen, public testing::WithParamInterface<KeyCase> {};

TEST_P(ChoiceKeys, BThenAThenQReturnsWithSevenBits) {
  open_options();
  press(GetParam().eight_bits, kEightBits);
  press(GetParam().seven_bits, kSevenBits);
  press(GetParam().quit, kMainMenu);
  // Coming back shows the option as it was left.
  press("J", kSevenBits);
}

TEST_P(ChoiceKeys, TheChoiceHoldsAfterLeavingTheScreen) {
  open_options();
  press(GetParam().eight_bits, kEightBits);
  press(GetParam().eight_bits, kEightBits);
  press(GetParam().quit, kMainMenu);
  press("J", kEightBits);
  press(GetParam().seven_bits, kSevenBits);
  press(GetParam().seven_bits, kSevenBits);
  press(GetParam().quit, kMainMenu);
  press("J", kSevenBits);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceKeys,
                         testing::Values(KeyCase{"UpperCase", "B", "A", "Q"},
                                         KeyCase{"LowerCase", "b", "a", "q"}),
                         [](const testing::TestParamInfo<KeyCase>& case_info) {
                           return case_info.param.name;
                         });

class OtherKey : public OptionScreen, public testing::WithParamInterface<std::string> {};

TEST_P(OtherKey, RedrawsTheSameScreenInEitherSetting) {
  open_options();
  press(GetParam().c_str(), kSevenBits);
  press("B", kEightBits);
  press(GetParam().c_str(), kEightBits);
  // Exactly one redraw per key, and the screen is still the option screen.
  EXPECT_EQ(z88ie_.clears(), 5u);
  press("Q", kMainMenu);
  EXPECT_EQ(z88ie_.wait_exit(0), -1) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Keys, OtherKey,
                         testing::Values("J", "X", "x", "C", "1", "7", "8", "\r", " ", "\x1b[A",
                                         "\x1bOP", "\xe1"),
                         [](const testing::TestParamInfo<std::string>& case_info) {
                           return z88test::key_test_name(case_info.param);
                         });

}  // namespace
