#ifndef Z88IE_Z88BATCH_LIST_H_
#define Z88IE_Z88BATCH_LIST_H_

#include <string>
#include <vector>

/// `z88batch list`: walks the batch file the way key H does and prints one
/// line per entry the patterns take (see NamePatterns), "NAME<TAB>CHECKSUM
/// <TAB>LENGTH", then, when the walk reached ESC Z, "Total<TAB>FILES<TAB>
/// CHECKSUM<TAB>LENGTH" of the entries printed. Names go as they are to a
/// pipe or a file, escaped to a terminal. Every error key H would show goes
/// to standard error, and a pattern that matched nothing is a failure.
/// Returns the exit status.
int list_batch(const std::string& path, const std::vector<std::string>& patterns);

#endif  // Z88IE_Z88BATCH_LIST_H_
