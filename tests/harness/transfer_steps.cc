#include "harness/transfer_steps.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>

#include "shell/error_report.h"

namespace z88test {

namespace {
constexpr const char* kClear = "\f\x1b[H\x1b[2J";
}

std::string esc(std::string_view rest) { return "\x1b" + std::string(rest); }

std::string z88_data(std::string_view data) {
  std::string line;
  for (unsigned char b : data) {
    if ((b >= 0x20 && b <= 0x7E) || b == '\r' || b == '\n' || b == '\t') {
      line += static_cast<char>(b);
    } else {
      char digits[3];
      snprintf(digits, sizeof digits, "%02X", b);
      line += esc("B") + digits;
    }
  }
  return line;
}

std::string z88_file(std::string_view name, std::string_view data) {
  return esc("N") + std::string(name) + esc("F") + z88_data(data) + esc("E");
}

std::string error_screen(int code) {
  const char* message = error_message(code);
  return "VARKEL - Error number " + std::to_string(code) + "\n" + (message ? message : "") +
         "\n\n<Hit any key to continue>\n";
}

Files files_in(const std::string& directory) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? read_file(entry.path().string()) : "<not a file>";
  }
  return files;
}

void start_receive(Session& z88ie, char key) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.output();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.mark();
  z88ie.type(std::string(1, key));
  const char* mode = key == 'A' ? "text" : "binary";
  ASSERT_TRUE(z88ie.wait_for(std::string(kClear) + "\nZ88 -> Host " + mode +
                             " file transfer\n\nGo into Import/Export and send file (single)\n"))
      << z88ie.output();
}

void start_capture(Session& z88ie, const std::string& name) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("F");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch Save File : ")) << z88ie.screen();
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

void expect_error_then_menu(Session& z88ie, int code) {
  ASSERT_TRUE(z88ie.wait_for_screen(error_screen(code))) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type(" ");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
}

}  // namespace z88test
