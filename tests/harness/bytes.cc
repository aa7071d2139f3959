#include "harness/bytes.h"

#include <stdio.h>

namespace z88test {

std::string stream(std::string text) {
  for (char& c : text) {
    if (c == '^') c = '\x1b';
  }
  return text;
}

std::string esc(std::string_view rest) { return "\x1b" + std::string(rest); }

std::string every_byte_value(int times) {
  std::string all;
  for (int t = 0; t < times; ++t) {
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  }
  return all;
}

std::string text_receive_form(std::string_view data) {
  std::string stored;
  for (char c : data) stored += c == '\r' || c == '\n' ? std::string("\r\n") : std::string(1, c);
  return stored;
}

std::string z88_data(std::string_view data) {
  std::string line;
  for (char c : data) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 0x20 && b <= 0x7E) || b == '\r' || b == '\n' || b == '\t') {
      line += c;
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

}  // namespace z88test
