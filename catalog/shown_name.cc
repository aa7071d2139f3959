#include "catalog/shown_name.h"

#include "text/terminal_columns.h"
#include "text/utf8.h"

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

// The length of the UTF-8 character that starts `rest` if a terminal shows
// it as itself, else 0: malformed, a C1 control (U+0080 to U+009F, which a
// terminal may act on as it acts on ESC) or an invisible format character.
size_t printable_character_length(std::string_view rest) {
  char32_t code;
  const size_t length = read_utf8_character(rest, 0, code);
  return length > 0 && shows_as_itself(code) ? length : 0;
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
