#include "harness/command_session.h"

#include <unistd.h>

#include <stdexcept>

namespace z88test {

CommandSession::CommandSession(const std::vector<std::string>& arguments,
                               const std::string& directory, SessionOptions options) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  read_end_ = ends[0];
  options.arguments = arguments;
  options.directory = directory;
  options.standard_output = ends[1];
  options.line_as_device = options.program == Z88IE_SERIAL_PROGRAM;
  session_ = std::make_unique<Session>(options);
  // Only the program holds the write end now: its end is the pipe's.
  close(ends[1]);
}

CommandSession::~CommandSession() {
  session_.reset();
  if (read_end_ >= 0) close(read_end_);
}

int CommandSession::finish(int timeout_ms) {
  const int status = session_->wait_exit(timeout_ms);
  if (status < 0) return status;
  char block[4096];
  for (ssize_t n; (n = read(read_end_, block, sizeof block)) > 0;) {
    out_.append(block, static_cast<size_t>(n));
  }
  return status;
}

}  // namespace z88test
