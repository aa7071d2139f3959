#ifndef Z88IE_CATALOG_SHOWN_NAME_H_
#define Z88IE_CATALOG_SHOWN_NAME_H_

#include <string>
#include <string_view>

/// `bytes` as `ls -b` shows a name on a UTF-8 terminal: printable ASCII and
/// printable UTF-8 characters as they are; every control byte, each byte of
/// a C1 control character or of an invisible format character (a
/// bidirectional control, a zero-width space: see shows_as_itself) and every
/// byte of no valid UTF-8 character as a backslash escape (\n,
/// \t and the like, else three octal digits, as \033); a backslash as \\.
/// So a name from a batch file can neither move the cursor nor split a
/// line, and each escape reads back as one byte. Key H and `z88batch list`
/// show names this way on a terminal.
std::string shown_escaped(std::string_view bytes);

#endif  // Z88IE_CATALOG_SHOWN_NAME_H_
