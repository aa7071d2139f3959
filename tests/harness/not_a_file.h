#ifndef Z88IE_TESTS_HARNESS_NOT_A_FILE_H_
#define Z88IE_TESTS_HARNESS_NOT_A_FILE_H_

#include <string>

namespace z88test {

/// Names that are not regular files, which the programs refuse wherever they
/// would read or write one.
enum class NotAFile { kFifo, kSocket, kDirectory };

/// A short name for test names.
const char* name_of(NotAFile kind);

/// Makes `kind` at `path` (a socket bound there, its descriptor closed); a
/// failure is a test failure.
void make_not_a_file(NotAFile kind, const std::string& path);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_NOT_A_FILE_H_
