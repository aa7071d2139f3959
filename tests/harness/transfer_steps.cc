#include "harness/transfer_steps.h"

#include <gtest/gtest.h>

#include "harness/menu_steps.h"

namespace z88test {

void start_receive(Session& z88ie, char key) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.mark();
  z88ie.type(std::string(1, key));
  // With a file already waiting on the line the menu may be back at once, so
  // look for the screen in what came, not on the screen as it is now.
  const char* mode = key == 'A' ? "text" : "binary";
  ASSERT_TRUE(z88ie.wait_for(std::string(kClear) + "\nZ88 -> Host " + mode +
                             " file transfer\n\nGo into Import/Export and send file (single)\n"))
      << z88ie.output();
}

void start_capture(Session& z88ie, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(z88ie, "F", "Batch Save File : "));
  z88ie.mark();
  z88ie.type(name + "\n");
  ASSERT_TRUE(z88ie.wait_for(std::string(kClear) + "Initiate transfer from Z88 now ...\n\n"))
      << z88ie.screen();
}

void start_print_capture(Session& z88ie) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.mark();
  z88ie.type("E");
  ASSERT_TRUE(
      z88ie.wait_for(std::string(kClear) + "\nZ88 Remote Print\n\nSend <ESC><ESC> to exit\n"))
      << z88ie.screen();
}

void start_writing_operation(Session& z88ie, char key, const std::string& file) {
  if (key == 'F') {
    start_capture(z88ie, file);
  } else if (key == 'E') {
    start_print_capture(z88ie);
  } else {
    start_receive(z88ie, key);
  }
}

}  // namespace z88test
