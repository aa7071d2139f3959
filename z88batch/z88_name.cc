#include "z88batch/z88_name.h"

#include <stdio.h>

namespace {

constexpr size_t kLongestStem = 12;
constexpr size_t kLongestExtension = 3;

bool is_name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::string described(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  if (b >= 0x20 && b < 0x7F) return std::string("'") + c + "'";
  char code[8];
  snprintf(code, sizeof code, "0x%02X", b);
  return std::string("byte ") + code;
}

}  // namespace

std::string z88_name_problem(std::string_view name) {
  if (name.empty()) return "it is empty";
  const size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  if (stem.empty()) return "nothing stands before the '.'";
  if (stem.size() > kLongestStem) return "more than 12 characters stand before the extension";
  if (dot != std::string_view::npos) {
    const std::string_view extension = name.substr(dot + 1);
    if (extension.empty()) return "the extension after the '.' is empty";
    if (extension.find('.') != std::string_view::npos) return "it holds more than one '.'";
    if (extension.size() > kLongestExtension) return "the extension is longer than 3 characters";
  }
  for (char c : name) {
    if (c != '.' && !is_name_character(c)) {
      return described(c) + " is not a letter, a digit or '-'";
    }
  }
  return {};
}
