#include <ctype.h>

#include "platform/file_names.h"

namespace {

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (toupper(static_cast<unsigned char>(a[i])) != toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Whether `stem` (the name up to its first '.') is one Windows keeps for a
// device, in any case: "CON.TXT" is the console as much as "CON" is.
bool is_device_name(std::string_view stem) {
  // Trailing spaces do not make it another name.
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (same_letters(stem, device)) return true;
  }
  if (stem.size() < 4 ||
      !(same_letters(stem.substr(0, 3), "COM") || same_letters(stem.substr(0, 3), "LPT"))) {
    return false;
  }
  // A port's number is a digit from 1 to 9, or a superscript one, two or
  // three (Latin-1's, here in UTF-8), which Windows takes as digits too.
  const std::string_view number = stem.substr(3);
  if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
  return number == "\xc2\xb9" || number == "\xc2\xb2" || number == "\xc2\xb3";
}

}  // namespace

std::string name_the_system_refuses(std::string_view part) {
  const std::string quoted = "\"" + std::string(part) + "\"";
  for (const char c : part) {
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) {
      return quoted + " holds a character Windows does not allow in a file name";
    }
  }
  if (!part.empty() && (part.back() == '.' || part.back() == ' ')) {
    return quoted + " ends in a dot or space, which Windows drops from a file name";
  }
  if (is_device_name(part.substr(0, part.find('.')))) {
    return quoted + " is a name Windows keeps for a device";
  }
  return {};
}

size_t last_path_separator(std::string_view path) {
  const size_t separator = path.find_last_of("/\\");
  if (separator != std::string_view::npos) return separator;
  if (path.size() >= 2 && path[1] == ':' && isalpha(static_cast<unsigned char>(path[0]))) return 1;
  return std::string_view::npos;
}
