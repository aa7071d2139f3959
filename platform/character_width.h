#ifndef Z88IE_PLATFORM_CHARACTER_WIDTH_H_
#define Z88IE_PLATFORM_CHARACTER_WIDTH_H_

/// The columns the character `code` takes on a terminal, by the C
/// library's own UTF-8 locale whatever the user's (C.UTF-8; on macOS,
/// whose locale_t is in <xlocale.h>, UTF-8), or -1 when it has no width
/// for it or there is no such locale.
int utf8_character_width(char32_t code);

#endif  // Z88IE_PLATFORM_CHARACTER_WIDTH_H_
