#ifndef Z88IE_PLATFORM_FILE_NAMES_H_
#define Z88IE_PLATFORM_FILE_NAMES_H_

#include <string>
#include <string_view>

/// Why the system's file systems cannot hold `part` as one file or folder
/// name, or an empty text when they can. None such on POSIX systems (the
/// callers have refused empty parts, "." and ".." already); on Windows the
/// names kept for devices (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9,
/// COM and LPT with a superscript 1, 2 or 3, with or without an
/// extension), a trailing dot or space, and the characters <>:"/\|?* and
/// the controls, any of which would put the data under another name or in
/// no file at all.
std::string name_the_system_refuses(std::string_view part);

/// Where the folder part of `path` ends: the index of its last separator,
/// or npos for a name alone. '/' on every system; on Windows '\' too, and
/// the colon of a drive's letter ("D:NEW.Z88" is NEW.Z88 on drive D).
size_t last_path_separator(std::string_view path);

#endif  // Z88IE_PLATFORM_FILE_NAMES_H_
