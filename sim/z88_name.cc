#include "sim/z88_name.h"

namespace z88sim {

namespace {

constexpr size_t kMaxStemLength = 12;
constexpr size_t kMaxExtensionLength = 3;

bool is_name_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

/// The characters a received name may hold: a name's, and the '/' between
/// its directories.
bool is_path_character(char c) { return is_name_character(c) || c == '.' || c == '/'; }

size_t count_name_characters(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && is_name_character(text[n])) ++n;
  return n;
}

/// 1 to 12 name characters, then optionally '.' and 1 to 3 more.
bool is_z88_name(std::string_view part) {
  const size_t stem = count_name_characters(part);
  if (stem == 0 || stem > kMaxStemLength) return false;
  if (stem == part.size()) return true;
  if (part[stem] != '.') return false;
  const std::string_view extension = part.substr(stem + 1);
  const size_t length = count_name_characters(extension);
  return length >= 1 && length <= kMaxExtensionLength && length == extension.size();
}

}  // namespace

std::string Z88Path::joined() const {
  std::string path;
  for (const std::string& directory : directories) path += directory + "/";
  return path + file;
}

bool take_z88_name(std::string_view sent, Z88Path& path) {
  path = {};
  size_t start = 0;
  if (sent.starts_with(':')) {
    const size_t slash = sent.find('/');
    if (slash == std::string_view::npos) return false;
    start = slash + 1;
  }
  size_t end = start;
  while (end < sent.size() && is_path_character(sent[end])) ++end;
  std::string_view name = sent.substr(start, end - start);
  for (;;) {
    const size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    if (!is_z88_name(part)) return false;
    if (slash == std::string_view::npos) {
      path.file = part;
      return true;
    }
    path.directories.emplace_back(part);
    name.remove_prefix(slash + 1);
  }
}

}  // namespace z88sim
