#ifndef Z88IE_FUZZ_FUZZ_DIRECTORY_H_
#define Z88IE_FUZZ_FUZZ_DIRECTORY_H_

#include <string>
#include <vector>

/// Makes a fresh scratch directory the working directory, inside a parent
/// of its own under the temporary folder (TMPDIR, else /tmp), so that
/// anything written beside it shows up; both are removed when the process
/// exits. Call once.
void enter_scratch_directory();

/// The names in the working directory, "." and ".." left out.
std::vector<std::string> working_directory_entries();

/// Whether the scratch directory's parent holds nothing but it.
bool nothing_beside_working_directory();

/// Removes every plain file in the working directory.
void empty_working_directory();

/// Removes everything in the working directory, folders and all.
void clear_working_directory();

#endif  // Z88IE_FUZZ_FUZZ_DIRECTORY_H_
