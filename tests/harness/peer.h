#ifndef Z88IE_TESTS_HARNESS_PEER_H_
#define Z88IE_TESTS_HARNESS_PEER_H_

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness/session.h"

namespace z88test {

/// A program on the Z88's end of a session's line (such as z88sim): it
/// finds the line on descriptor 3, and its standard output and error are
/// gathered together.
class Peer {
 public:
  /// Starts `program` with `arguments` in `directory`, `line_fd` as its
  /// descriptor 3 (none when negative) and the file `standard_input` (by
  /// default none) as its standard input.
  Peer(const std::string& program, const std::vector<std::string>& arguments, int line_fd,
       const std::string& directory, const std::string& standard_input = "/dev/null");
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  /// Waits for the program to end. Returns its exit status, 1000 + the
  /// signal number if a signal killed it, or -1 if it is still running.
  int wait_exit(int timeout_ms = Session::kWait);
  /// What it has written so far.
  std::string output() const;
  /// Waits until its output contains `text`.
  bool wait_for(std::string_view text, int timeout_ms = Session::kWait);
  /// Waits until its output contains `text` at least `count` times.
  bool wait_for_count(std::string_view text, size_t count, int timeout_ms = Session::kWait);
  void signal(int signal_number);

 private:
  pid_t pid_ = -1;
  int output_fd_ = -1;
  int exit_status_ = -1;
  Collector output_;
};

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_PEER_H_
