#ifndef Z88IE_Z88BATCH_LIST_H_
#define Z88IE_Z88BATCH_LIST_H_

#include <string>
#include <vector>

/// `z88batch list`: walks the batch file the way key H does and prints one
/// line per entry the patterns take (see NamePatterns), then, when the walk
/// reached ESC Z, the count and totals of the entries printed. To a pipe or
/// a file the lines are "NAME<TAB>CHECKSUM<TAB>LENGTH" and "Total<TAB>FILES
/// <TAB>CHECKSUM<TAB>LENGTH", with the names as they are; to a terminal they
/// are key H's lines in its columns, under its heading, names escaped.
/// Every error key H would show goes to standard error, and a pattern that
/// matched nothing is a failure. Returns the exit status.
int list_batch(const std::string& path, const std::vector<std::string>& patterns);

#endif  // Z88IE_Z88BATCH_LIST_H_
