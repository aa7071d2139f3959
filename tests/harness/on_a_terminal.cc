#include "harness/on_a_terminal.h"

#include "harness/session.h"

namespace z88test {

TerminalRun run_on_a_terminal(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& directory) {
  SessionOptions options;
  options.program = program;
  options.with_line = false;
  options.arguments = arguments;
  options.directory = directory;
  Session session(options);
  TerminalRun run;
  run.status = session.wait_exit();
  run.output = session.output();
  return run;
}

}  // namespace z88test
