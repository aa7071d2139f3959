#ifndef Z88IE_LAUNCHER_PROGRAM_PATH_H_
#define Z88IE_LAUNCHER_PROGRAM_PATH_H_

#include <string>

/// The z88ie to run: $Z88IE_PROGRAM if set, else the z88ie in the launcher's
/// own directory (build/z88ie beside build/z88ie-serial, or an installed
/// pair), else the first z88ie on the PATH. Empty if there is none.
std::string find_program();

#endif  // Z88IE_LAUNCHER_PROGRAM_PATH_H_
