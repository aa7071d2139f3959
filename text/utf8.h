#ifndef Z88IE_TEXT_UTF8_H_
#define Z88IE_TEXT_UTF8_H_

#include <stddef.h>

#include <string_view>

/// The one reader of UTF-8 in the programs: the status line, key H and
/// z88batch take a name's characters from it, so that they agree on where
/// a character starts and ends.

/// The length of the valid UTF-8 character that starts at `text[at]`, with
/// its code point in `code`; 0 when none does (a byte that starts no
/// character, a character cut short, an overlong form, a surrogate, a code
/// point past U+10FFFF). An ASCII byte is a character of length 1.
size_t read_utf8_character(std::string_view text, size_t at, char32_t& code);

#endif  // Z88IE_TEXT_UTF8_H_
