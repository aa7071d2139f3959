#ifndef Z88IE_TESTS_HARNESS_CHILD_PROCESS_H_
#define Z88IE_TESTS_HARNESS_CHILD_PROCESS_H_

#include <string>
#include <vector>

namespace z88test {

// The last steps of a child process the harness forks to run a program.

/// Limits the size of any file written to `bytes`, with SIGXFSZ ignored so
/// that writes past it fail as they do on a full disk. Negative: no limit.
void limit_file_size(long bytes);

/// Goes into `directory` and runs `program` with `arguments`. Exits with 126
/// when the directory cannot be entered, 127 when the program cannot run.
[[noreturn]] void run_program_in(const std::string& directory, const std::string& program,
                                 const std::vector<std::string>& arguments);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_CHILD_PROCESS_H_
