#include "harness/peer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "harness/child_process.h"

namespace z88test {

Peer::Peer(const std::string& program, const std::vector<std::string>& arguments, int line_fd,
           const std::string& directory, const std::string& standard_input) {
  int output[2];
  if (pipe(output) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
    int input = open(standard_input.c_str(), O_RDONLY);
    if (input < 0) _exit(125);
    dup2(input, 0);
    dup2(output[1], 1);
    dup2(output[1], 2);
    if (line_fd >= 0) {
      dup2(line_fd, 3);
    } else {
      close(3);
    }
    for (int fd = 4; fd < 1024; ++fd) close(fd);
    run_program_in(directory, program, arguments);
  }
  close(output[1]);
  output_fd_ = output[0];
  output_.start(output_fd_, false);
}

Peer::~Peer() {
  if (pid_ > 0 && exit_status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  output_.stop();
  if (output_fd_ >= 0) close(output_fd_);
}

int Peer::wait_exit(int timeout_ms) {
  if (exit_status_ >= 0) return exit_status_;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      // Let the collector take the last of the output.
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      while (!output_.ended() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return exit_status_;
    }
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string Peer::output() const { return output_.bytes(); }

bool Peer::wait_for(std::string_view text, int timeout_ms) {
  return output_.wait_until(
      [&](const std::string& all) { return all.find(text) != std::string::npos; }, timeout_ms);
}

bool Peer::wait_for_count(std::string_view text, size_t count, int timeout_ms) {
  return output_.wait_until(
      [&](const std::string& all) {
        size_t found = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
          ++found;
        }
        return found >= count;
      },
      timeout_ms);
}

void Peer::signal(int signal_number) { kill(pid_, signal_number); }

}  // namespace z88test
