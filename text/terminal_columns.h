#ifndef Z88IE_TEXT_TERMINAL_COLUMNS_H_
#define Z88IE_TEXT_TERMINAL_COLUMNS_H_

#include <stddef.h>

#include <string_view>

/// How a UTF-8 terminal shows characters: which ones it shows as themselves
/// and the columns each takes. The status line fits its text to the width
/// by these columns, and key H lines its figures up by them.

/// Whether a terminal shows `code` as itself and does nothing else with it.
/// Not so for control characters (C0, DEL and C1, which a terminal may act
/// on) nor for the invisible format characters (Unicode's category Cf: the
/// bidirectional controls, which turn the text after them around, zero-width
/// spaces and joiners, the byte order mark, tags), with which a name could
/// pass for another one.
bool shows_as_itself(char32_t code);

/// The columns a terminal gives `code`, one that shows_as_itself: two for a
/// wide character (most of Chinese, Japanese and Korean), none for a
/// combining mark, which stands on the character before it, else one.
size_t character_columns(char32_t code);

/// The columns a terminal gives `text`, UTF-8 of characters that show as
/// themselves; a byte of no valid character counts one.
size_t text_columns(std::string_view text);

#endif  // Z88IE_TEXT_TERMINAL_COLUMNS_H_
