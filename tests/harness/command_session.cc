#include "harness/command_session.h"

#include <unistd.h>

#if defined(__linux__)
#include <sys/syscall.h>
#endif

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "harness/linux_only.h"

namespace z88test {

CommandSession::CommandSession(const std::vector<std::string>& arguments,
                               const std::string& directory, SessionOptions options) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  read_end_ = ends[0];
  options.arguments = arguments;
  options.directory = directory;
  options.standard_output = ends[1];
  options.line_as_device = options.program != Z88IE_PROGRAM;
  session_ = std::make_unique<Session>(options);
  // Only the program holds the write end now: its end is the pipe's.
  close(ends[1]);
}

CommandSession::~CommandSession() {
  session_.reset();
  if (read_end_ >= 0) close(read_end_);
}

namespace {

// `pid` and every process below it, parents first.
std::vector<pid_t> process_tree(pid_t pid) {
  std::vector<pid_t> tree = {pid};
  for (size_t i = 0; i < tree.size(); ++i) {
    const std::string children =
        proc_path(tree[i], "task/" + std::to_string(tree[i]) + "/children");
    std::ifstream in(children);
    for (pid_t child; in >> child;) tree.push_back(child);
  }
  return tree;
}

// Whether process `pid` is z88ie blocked in its one wait on one descriptor.
bool z88ie_waiting(pid_t pid) {
  std::ifstream comm(proc_path(pid, "comm"));
  std::string name;
  if (!(comm >> name) || name != "z88ie") return false;
#if defined(__linux__)
  std::ifstream syscall(proc_path(pid, "syscall"));
  long number = -1;
  std::string fds, nfds;
  return syscall >> number >> fds >> nfds && number == SYS_ppoll &&
         std::stol(nfds, nullptr, 16) == 1;
#else
  return false;
#endif
}

// Whether process `pid` has ended (and waits to be reaped).
bool has_ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  // The name stands in parentheses and holds no space for these programs.
  return !(stat >> number >> name >> state) || state == "Z";
}

}  // namespace

bool CommandSession::wait_until_z88ie_waits(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    for (pid_t pid : process_tree(session_->pid())) {
      if (z88ie_waiting(pid)) return true;
    }
    if (has_ended(session_->pid())) return false;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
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
