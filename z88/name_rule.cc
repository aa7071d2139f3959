#include "z88/name_rule.h"

#include <stdio.h>

namespace {

std::string described(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  if (b >= 0x20 && b < 0x7F) return std::string("'") + c + "'";
  char code[8];
  snprintf(code, sizeof code, "0x%02X", b);
  return std::string("byte ") + code;
}

/// The characters a received name may hold: a part's, and the '/' between
/// its folders.
bool is_path_character(char c) { return is_z88_name_character(c) || c == '.' || c == '/'; }

}  // namespace

bool is_z88_name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::string z88_name_problem(std::string_view part) {
  if (part.empty()) return "it is empty";
  const size_t dot = part.find('.');
  const std::string_view stem = part.substr(0, dot);
  if (stem.empty()) return "nothing stands before the '.'";
  if (stem.size() > kLongestStem) return "more than 12 characters stand before the extension";
  if (dot != std::string_view::npos) {
    const std::string_view extension = part.substr(dot + 1);
    if (extension.empty()) return "the extension after the '.' is empty";
    if (extension.find('.') != std::string_view::npos) return "it holds more than one '.'";
    if (extension.size() > kLongestExtension) return "the extension is longer than 3 characters";
  }
  for (char c : part) {
    if (c != '.' && !is_z88_name_character(c)) {
      return described(c) + " is not a letter, a digit or '-'";
    }
  }
  return {};
}

std::string Z88Path::joined() const {
  std::string path;
  for (const std::string& directory : directories) path += directory + "/";
  return path + file;
}

Z88NameVerdict take_z88_name(std::string_view sent, Z88Path& path) {
  path = {};
  if (sent.size() > kLongestReceivedName) return Z88NameVerdict::kTooLong;
  size_t start = 0;
  if (sent.starts_with(':')) {
    const size_t slash = sent.find('/');
    if (slash == std::string_view::npos) return Z88NameVerdict::kBadFilename;
    path.device = sent.substr(0, slash);
    start = slash + 1;
  }
  size_t end = start;
  while (end < sent.size() && is_path_character(sent[end])) ++end;
  path.cut = end < sent.size();
  std::string_view name = sent.substr(start, end - start);
  for (;;) {
    const size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    if (!z88_name_problem(part).empty()) return Z88NameVerdict::kBadFilename;
    if (slash == std::string_view::npos) {
      path.file = part;
      return Z88NameVerdict::kTaken;
    }
    path.directories.emplace_back(part);
    name.remove_prefix(slash + 1);
  }
}
