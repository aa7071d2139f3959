#ifndef Z88IE_Z88_NAME_RULE_H_
#define Z88IE_Z88_NAME_RULE_H_

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

/// One part of a Z88 file name (a folder's or a file's) is 1 to 12
/// letters, digits or '-', optionally followed by '.' and an extension of 1
/// to 3 of the same characters.
constexpr size_t kLongestStem = 12;
constexpr size_t kLongestExtension = 3;

/// The longest name, counted exactly as sent, that the Z88's Receive and
/// Batch receive store; a longer one is refused as "Poor data received".
constexpr size_t kLongestReceivedName = 49;

/// A letter, a digit or '-': the characters of a name part besides its dot.
bool is_z88_name_character(char c);

/// Why `part` cannot be one part of a Z88 name, in words ("the extension is
/// longer than 3 characters"), or an empty text when it can.
std::string z88_name_problem(std::string_view part);

/// A received name as the Z88 takes it: its device, the folders it must
/// find and the file's own name.
struct Z88Path {
  std::string device;  ///< ":RAM.0", or empty when the name named none
  std::vector<std::string> directories;
  std::string file;
  /// The name was cut at a character a name cannot hold, and the file is
  /// stored under the shorter name.
  bool cut = false;
  /// The directories and the file joined by '/', without the device.
  std::string joined() const;
};

/// What the Z88's Receive does with a sent name.
enum class Z88NameVerdict {
  kTaken,        ///< stored under the name in the Z88Path
  kBadFilename,  ///< "Bad filename": a part too long, two dots, an empty part
  kTooLong,      ///< "Poor data received": 50 characters or more as sent
};

/// Takes a name sent after ESC N as the Z88 does: one of 50 characters or
/// more is refused whatever it holds; a leading device such as ":RAM.0/" is
/// split off; the rest ends at the first character other than a letter, a
/// digit, '-', '.' or the '/' between folders (`under_score.t` is stored as
/// `under`); and each part left must be a Z88 name part. Case is kept.
Z88NameVerdict take_z88_name(std::string_view sent, Z88Path& path);

#endif  // Z88IE_Z88_NAME_RULE_H_
