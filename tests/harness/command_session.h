#ifndef Z88IE_TESTS_HARNESS_COMMAND_SESSION_H_
#define Z88IE_TESTS_HARNESS_COMMAND_SESSION_H_

#include <string>
#include <vector>

#include "harness/session.h"

namespace z88test {

/// One of z88ie's commands (receive, send, backup, restore, print) run as a
/// script runs it from a terminal: its standard output in a pipe, apart
/// from its standard error, which is the session's console (a terminal, so
/// that the status lines drawn there show), and the test playing the Z88
/// on the session's line.
class CommandSession {
 public:
  /// Runs `options.program` (z88ie on the line, or z88ie-serial or ./run,
  /// given the line as their device) with `arguments` in `directory` (its files set up beforehand);
  /// the rest of `options` as they are (the line left to peers...).
  CommandSession(const std::vector<std::string>& arguments, const std::string& directory,
                 SessionOptions options = {});
  ~CommandSession();
  CommandSession(const CommandSession&) = delete;
  CommandSession& operator=(const CommandSession&) = delete;

  /// The session, for the line and the signals.
  Session& session() { return *session_; }

  /// Waits until z88ie itself (the program, or the one a launcher started)
  /// waits for the line: a launcher throws away what came before it set the
  /// port up, so the Z88's bytes must come after. False at once when the
  /// command has ended instead. Reads Linux's /proc: for tests that say
  /// Z88_NEEDS_LINUX("/proc").
  bool wait_until_z88ie_waits(int timeout_ms = Session::kWait);

  /// Waits for the command to end and gathers its standard output. Returns
  /// the exit status (1000 + a signal that killed it, -1 still running).
  int finish(int timeout_ms = Session::kWait);

  /// Standard output, as finish gathered it.
  const std::string& out() const { return out_; }
  /// Standard error without the status lines, its line ends as written.
  std::string err() const { return session_->output(); }
  /// The status lines drawn on standard error.
  std::vector<std::string> status_lines() const { return session_->status_lines(); }

 private:
  int read_end_ = -1;
  std::unique_ptr<Session> session_;
  std::string out_;
};

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_COMMAND_SESSION_H_
