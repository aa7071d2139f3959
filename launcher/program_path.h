#ifndef Z88IE_LAUNCHER_PROGRAM_PATH_H_
#define Z88IE_LAUNCHER_PROGRAM_PATH_H_

#include <string>

/// The z88ie to run: $Z88IE_PROGRAM if set (a name without a '/' looked up
/// on the PATH, as a shell does), else the z88ie in the launcher's own
/// directory (build/z88ie beside build/z88ie-serial, or an installed pair),
/// else the first z88ie on the PATH. Empty if there is none, with the
/// subject and the reason of the message that says so set.
std::string find_program(std::string* not_found_subject, std::string* not_found_reason);

#endif  // Z88IE_LAUNCHER_PROGRAM_PATH_H_
