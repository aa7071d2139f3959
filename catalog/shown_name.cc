#include "catalog/shown_name.h"

#include <locale.h>
#include <wchar.h>

#include <algorithm>

namespace {

// The C escapes ls -b uses; 0 where the byte goes as octal digits.
char letter_for(unsigned char byte) {
  switch (byte) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\v':
      return 'v';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    case '\\':
      return '\\';
    default:
      return 0;
  }
}

void put_escaped(unsigned char byte, std::string& shown) {
  shown += '\\';
  if (const char letter = letter_for(byte)) {
    shown += letter;
    return;
  }
  shown += static_cast<char>('0' + (byte >> 6));
  shown += static_cast<char>('0' + ((byte >> 3) & 7));
  shown += static_cast<char>('0' + (byte & 7));
}

// The length of the printable UTF-8 character that starts `rest`, or 0 when
// none does: malformed, overlong, a surrogate, or a C1 control (U+0080 to
// U+009F, which a terminal may act on as it acts on ESC).
size_t printable_character_length(std::string_view rest) {
  const unsigned char lead = static_cast<unsigned char>(rest[0]);
  size_t length;
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (rest.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(rest[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF) return 0;
  if (code >= 0xD800 && code <= 0xDFFF) return 0;
  if (code <= 0x9F) return 0;
  return length;
}

}  // namespace

std::string shown_escaped(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown += bytes[i++];
    } else if (const size_t length =
                   byte >= 0x80 ? printable_character_length(bytes.substr(i)) : 0) {
      shown.append(bytes.substr(i, length));
      i += length;
    } else {
      put_escaped(byte, shown);
      ++i;
    }
  }
  return shown;
}

namespace {

// The bytes of the UTF-8 character that `lead` starts.
size_t character_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return lead >= 0xC0 ? 2 : 1;
}

// The columns a terminal gives one printable UTF-8 character: two for a wide
// one (most of Chinese, Japanese and Korean), none for a combining mark,
// which stands on the character before it. Judged by a UTF-8 locale of the
// C library's own, whatever locale the user has, as the escaping takes the
// terminal for UTF-8; without one every character counts one column.
size_t character_columns(std::string_view character) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) return 1;
  const locale_t previous = uselocale(utf8);
  mbstate_t state{};
  wchar_t wide;
  int width = -1;
  if (mbrtowc(&wide, character.data(), character.size(), &state) == character.size()) {
    width = wcwidth(wide);
  }
  uselocale(previous);
  // A character the C library has no width for (one not yet assigned, say)
  // takes one column on most terminals.
  return width < 0 ? 1 : static_cast<size_t>(width);
}

}  // namespace

size_t shown_columns(std::string_view shown) {
  size_t columns = 0;
  for (size_t i = 0; i < shown.size();) {
    const unsigned char byte = static_cast<unsigned char>(shown[i]);
    if (byte < 0x80) {
      ++columns;
      ++i;
      continue;
    }
    const size_t length = std::min(character_length(byte), shown.size() - i);
    columns += character_columns(shown.substr(i, length));
    i += length;
  }
  return columns;
}
