#include "launcher/child.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link/line_descriptor.h"

namespace {

constexpr int kPassedOn[] = {SIGTERM, SIGHUP};
constexpr int kLeftToTheProgram[] = {SIGINT, SIGQUIT};

volatile pid_t running_program = -1;

void pass_on(int signal_number) {
  if (running_program > 0) kill(running_program, signal_number);
}

sigset_t passed_on_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kPassedOn) sigaddset(&set, s);
  return set;
}

[[noreturn]] void become_program(const std::string& program, int line_fd) {
  for (int s : kLeftToTheProgram) signal(s, SIG_DFL);
  for (int s : kPassedOn) signal(s, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (line_fd == kLineDescriptor) {
    fcntl(line_fd, F_SETFD, 0);
  } else {
    dup2(line_fd, kLineDescriptor);  // the copy is not close-on-exec
  }
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  execv(program.c_str(), argv);
  fprintf(stderr, "z88ie-serial: cannot run %s: %s\n", program.c_str(), strerror(errno));
  _exit(127);
}

}  // namespace

void shield_launcher_signals() {
  for (int s : kLeftToTheProgram) signal(s, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  struct sigaction action = {};
  action.sa_handler = pass_on;
  sigemptyset(&action.sa_mask);
  for (int s : kPassedOn) sigaction(s, &action, nullptr);
}

pid_t start_program(const std::string& program, int line_fd) {
  // Held back until the child's pid is known, so that none is lost.
  sigset_t held = passed_on_set(), before;
  sigprocmask(SIG_BLOCK, &held, &before);
  pid_t pid = fork();
  if (pid == 0) become_program(program, line_fd);
  running_program = pid;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return pid;
}

int wait_for_program(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  running_program = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
