#include "harness/command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "harness/child_process.h"

namespace z88test {

namespace {

[[noreturn]] void run_child(const std::string& program, const std::vector<std::string>& arguments,
                            const CommandOptions& options, int out, int err) {
  const int input = open("/dev/null", O_RDONLY);
  dup2(input, 0);
  if (!options.output_file.empty()) {
    out = open(options.output_file.c_str(), O_WRONLY);
    if (out < 0) _exit(127);
  }
  dup2(out, 1);
  dup2(err, 2);
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  for (int s : {SIGPIPE, SIGXFSZ}) ::signal(s, SIG_DFL);
  limit_file_size(options.file_size_limit);
  become_user(options.user);
  run_program_in(options.directory, program, arguments);
}

}  // namespace

CommandResult run_command(const std::string& program, const std::vector<std::string>& arguments,
                          const CommandOptions& options) {
  const std::string runnable = program_for_user(program, options.user);
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) run_child(runnable, arguments, options, out[1], err[1]);
  close(out[1]);
  close(err[1]);
  CommandResult result;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  int open_count = 2;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[65536];
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      if (n > 0) {
        into[i]->append(chunk, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  return result;
}

}  // namespace z88test
