#ifndef Z88IE_TESTS_HARNESS_ON_A_TERMINAL_H_
#define Z88IE_TESTS_HARNESS_ON_A_TERMINAL_H_

#include <string>
#include <vector>

namespace z88test {

struct TerminalRun {
  int status = -1;     ///< exit status, as Session::wait_exit gives it
  std::string output;  ///< what the terminal showed (standard output and error)
};

/// Runs `program` with `arguments` in `directory`, on a pseudo-terminal of
/// its own and without a line, to its end: for what a user sees of a
/// command that asks nothing.
TerminalRun run_on_a_terminal(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_ON_A_TERMINAL_H_
