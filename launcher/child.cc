#include "launcher/child.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "launcher/report.h"
#include "platform/wait.h"
#include "process/ending_signals.h"
#include "process/process_start.h"
#include "process/program.h"

namespace {

// Sent to the launcher alone, and passed on; Ctrl-C and Ctrl-\ on the
// terminal reach the program anyway, which handles them.
constexpr int kPassedOn[] = {SIGTERM, SIGHUP};

// Set for the signal handlers, which pass signals on to the one program run.
volatile pid_t running_program = -1;

void pass_on(int signal_number) {
  for (int s : kPassedOn) {
    if (s == signal_number && running_program > 0) kill(running_program, signal_number);
  }
}

void note_program_change(int) {}

// A wait status as a shell reports it.
int status_of(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

[[noreturn]] void become_program(const std::string& program, int line_fd, char* const argv[]) {
  for (int s : kEndingSignals) signal(s, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (line_fd == kLineDescriptor) {
    fcntl(line_fd, F_SETFD, 0);
  } else {
    dup2(line_fd, kLineDescriptor);  // the copy is not close-on-exec
  }
  // Started as the launcher was: a command's result, which z88ie writes to
  // standard output, fails there rather than going into the null device
  // the launcher put in its place.
  if (standard_output_was_closed()) close(STDOUT_FILENO);
  execv(program.c_str(), argv);
  fprintf(stderr, "z88ie-serial: cannot run %s: %s\n", program.c_str(), strerror(errno));
  _exit(127);
}

}  // namespace

bool launcher_signalled() { return ending_signal() != 0; }

int launcher_signal() { return ending_signal(); }

void shield_launcher_signals() {
  signal(SIGPIPE, SIG_IGN);
  catch_ending_signals(pass_on);
  release_ending_signals();
}

pid_t start_program(const std::string& program, int line_fd,
                    const std::vector<std::string>& arguments) {
  // Made before the fork: the child only execs.
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Held back until the child's pid is known, so that none is lost.
  sigset_t held = ending_signal_set(), before;
  sigprocmask(SIG_BLOCK, &held, &before);
  pid_t pid = -1;
  if (!launcher_signalled()) {
    pid = fork();
    if (pid == 0) become_program(program, line_fd, argv.data());
    if (pid < 0) report_failure(program, std::string("cannot start: ") + strerror(errno));
  }
  running_program = pid;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return pid;
}

int wait_for_program(pid_t pid) {
  if (pid < 0) return launcher_signalled() ? 128 + launcher_signal() : kFailed;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return kFailed;
  }
  running_program = -1;
  return status_of(status);
}

int wait_for_program(pid_t pid, int device_fd, const std::function<void()>& on_gone, bool* gone) {
  if (pid < 0) return wait_for_program(pid);
  // The program's end comes as SIGCHLD, let in only inside the one wait,
  // so that it cannot come between the look at the program and the wait.
  struct sigaction noted = {}, before_action;
  noted.sa_handler = note_program_change;
  sigemptyset(&noted.sa_mask);
  noted.sa_flags = SA_NOCLDSTOP;
  sigaction(SIGCHLD, &noted, &before_action);
  sigset_t child, before_mask;
  sigemptyset(&child);
  sigaddset(&child, SIGCHLD);
  sigprocmask(SIG_BLOCK, &child, &before_mask);
  sigset_t waiting = before_mask;
  sigdelset(&waiting, SIGCHLD);

  const short hung_up = POLLHUP | POLLERR | POLLNVAL;
  bool watching = true;
  int status = 0;
  int result = kFailed;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      result = status_of(status);
      break;
    }
    if (ended < 0 && errno != EINTR) break;
    // With no events asked for, the wait still reports a hang-up and an error,
    // and nothing else: the program's reads of the device are left alone.
    pollfd device = {watching ? device_fd : -1, 0, 0};
    if (wait_for_entries(&device, 1, nullptr, &waiting) > 0 && (device.revents & hung_up)) {
      watching = false;
      *gone = true;
      on_gone();
    }
  }
  running_program = -1;
  if (watching) {
    pollfd device = {device_fd, 0, 0};
    const timespec at_once = {0, 0};
    if (wait_for_entries(&device, 1, &at_once, nullptr) > 0 && (device.revents & hung_up)) {
      *gone = true;
    }
  }
  sigaction(SIGCHLD, &before_action, nullptr);
  sigprocmask(SIG_SETMASK, &before_mask, nullptr);
  return result;
}
