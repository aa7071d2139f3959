#ifndef Z88IE_SIM_Z88_NAME_H_
#define Z88IE_SIM_Z88_NAME_H_

#include <string>
#include <string_view>
#include <vector>

namespace z88sim {

/// A received name as the Z88 takes it: the directories it must find and
/// the file's own name, each by the Z88's rule for a name.
struct Z88Path {
  std::vector<std::string> directories;
  std::string file;
  /// The directories and the file joined by '/', as stored under --dir.
  std::string joined() const;
};

/// Takes a name sent after ESC N as the Z88 does: the name ends at the
/// first character other than a letter, a digit, '-', '.' or the '/' between
/// directories (`under_score.t` is `under`); a leading device such as
/// ":RAM.0/" is dropped, the simulator keeping one store for every device;
/// and each part must be 1 to 12 letters, digits or '-', optionally
/// followed by '.' and 1 to 3 more. Case is kept. Returns false for a name
/// the Z88 refuses as "Bad filename".
bool take_z88_name(std::string_view sent, Z88Path& path);

}  // namespace z88sim

#endif  // Z88IE_SIM_Z88_NAME_H_
