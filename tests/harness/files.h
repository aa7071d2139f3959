#ifndef Z88IE_TESTS_HARNESS_FILES_H_
#define Z88IE_TESTS_HARNESS_FILES_H_

#include <map>
#include <string>
#include <string_view>

namespace z88test {

// Files as a test reads and makes them, byte for byte.
std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view bytes);
bool file_exists(const std::string& path);
/// Every entry in `directory` by name, with a file's contents or, for
/// anything but a file (a link to a file counts as one), "<not a file>".
std::map<std::string, std::string> files_in(const std::string& directory);
/// Everything below `root` by its path below it: a file's contents, "<dir>"
/// for a folder, "<link>" for a symbolic link (never followed).
std::map<std::string, std::string> tree_below(const std::string& root);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_FILES_H_
