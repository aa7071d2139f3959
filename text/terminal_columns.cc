#include "text/terminal_columns.h"

#include "platform/character_width.h"
#include "text/utf8.h"

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Unicode's format characters (category Cf), which no terminal shows.
constexpr Range kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool is_format_character(char32_t code) {
  for (const Range& range : kFormatCharacters) {
    if (code < range.first) return false;
    if (code <= range.last) return true;
  }
  return false;
}

}  // namespace

bool shows_as_itself(char32_t code) {
  if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
  return !is_format_character(code);
}

size_t character_columns(char32_t code) {
  if (code < 0x7F) return 1;
  // Judged by a UTF-8 locale of the C library's own, whatever locale the
  // user has, as the names are shown to the terminal as UTF-8; without one
  // every character counts one column.
  const int width = utf8_character_width(code);
  // A character the C library has no width for (one not yet assigned, say)
  // takes one column on most terminals.
  return width < 0 ? 1 : static_cast<size_t>(width);
}

size_t text_columns(std::string_view text) {
  size_t columns = 0;
  for (size_t at = 0; at < text.size();) {
    char32_t code;
    const size_t length = read_utf8_character(text, at, code);
    columns += length > 0 ? character_columns(code) : 1;
    at += length > 0 ? length : 1;
  }
  return columns;
}
