#include "harness/menu_steps.h"

#include <ctype.h>
#include <gtest/gtest.h>

#include "harness/screens.h"

namespace z88test {

void press_key(Session& session, std::string_view key) {
  ASSERT_TRUE(session.wait_for_key_read());
  session.type(key);
}

void choose_from_menu(Session& session, std::string_view key, std::string_view prompt) {
  ASSERT_TRUE(session.wait_for_screen(kMainMenu)) << session.screen();
  ASSERT_NO_FATAL_FAILURE(press_key(session, key));
  ASSERT_TRUE(session.wait_for_screen(prompt)) << session.screen();
}

void expect_error_then_menu(Session& session, int code, const char* message, std::string_view key) {
  ASSERT_TRUE(session.wait_for_screen(error_screen(code, message))) << session.screen();
  ASSERT_NO_FATAL_FAILURE(press_key(session, key));
  ASSERT_TRUE(session.wait_for_screen(kMainMenu)) << session.screen();
}

std::string key_test_name(std::string_view keys) {
  std::string name;
  for (char c : keys) {
    const unsigned char b = static_cast<unsigned char>(c);
    name += isalnum(b) ? std::string(1, c) : "x" + std::to_string(b);
  }
  return name;
}

}  // namespace z88test
