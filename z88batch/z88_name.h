#ifndef Z88IE_Z88BATCH_Z88_NAME_H_
#define Z88IE_Z88BATCH_Z88_NAME_H_

#include <string>
#include <string_view>

/// Why the Z88 cannot hold a file of this name, or an empty text when it
/// can: a name is 1 to 12 letters, digits or '-', optionally followed by '.'
/// and an extension of 1 to 3 of the same characters.
std::string z88_name_problem(std::string_view name);

#endif  // Z88IE_Z88BATCH_Z88_NAME_H_
