#ifndef Z88IE_TESTS_HARNESS_COMMAND_H_
#define Z88IE_TESTS_HARNESS_COMMAND_H_

#include <string>
#include <vector>

#include "harness/temp_directory.h"

namespace z88test {

/// How a command-line program ended and what it wrote.
struct CommandResult {
  int status = -1;  ///< exit status, or 1000 + the signal number that killed it
  std::string out;  ///< standard output
  std::string err;  ///< standard error
};

struct CommandOptions {
  /// Working directory of the program.
  std::string directory = ".";
  /// RLIMIT_FSIZE in bytes (see limit_file_size); negative: no limit.
  long file_size_limit = -1;
  /// Runs the program as this user when the tests run as root (see
  /// become_user); negative: as the tests' user.
  int user = -1;
  /// A file standard output is opened on (for writing) instead of being
  /// captured, such as /dev/full. Empty: captured into `out`.
  std::string output_file = {};
};

/// Runs `program` with `arguments`, standard input empty, to its end.
CommandResult run_command(const std::string& program, const std::vector<std::string>& arguments,
                          const CommandOptions& options = {});

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_COMMAND_H_
