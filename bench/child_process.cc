/*
 * Runs the benchmark's children and feeds their line. start_child forks and executes the
 * peak_memory helper, which runs the real command and leaves its figure in a report file.
 * wait_child reaps the helper, then reads and deletes that file, so it can succeed only once per
 * child. Failed checks in the parent exit with 2 through fail.
 */
#include "bench/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

Child start_child(const std::vector<std::string>& argv, const std::string& directory,
                  const ChildFiles& files) {
  static int started = 0;
  Child child;
  child.report = directory + "/peak-memory-" + std::to_string(++started);
  child.pid = fork();
  if (child.pid < 0) fail("fork failed");
  if (child.pid > 0) return child;
  if (files.input >= 0) dup2(files.input, 0);
  if (files.output >= 0) dup2(files.output, 1);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 2);  // cat tells of the hung-up line it ends on
  if (files.line >= 0) {
    dup2(files.line, 3);
  } else {
    close(3);
  }
  // The child must not keep the near end of its own terminal, or closing it in the parent would
  // not hang up the line.
  for (int fd = 4; fd < 1024; ++fd) close(fd);
  if (chdir(directory.c_str()) != 0) _exit(126);
  std::vector<char*> args = {const_cast<char*>(PEAK_MEMORY), child.report.data()};
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // _exit leaves the stdio buffers copied by fork unflushed, so pending output is not printed
  // twice.
  _exit(127);
}

ChildEnd wait_child(const Child& child) {
  int status = 0;
  while (waitpid(child.pid, &status, 0) < 0) {
    if (errno != EINTR) fail("waitpid failed");
  }
  ChildEnd end;
  // The helper returns 128 + n for a program ended by signal n, so SIGKILL there gives 137; 1009
  // means the helper itself was killed.
  end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  FILE* report = fopen(child.report.c_str(), "r");
  if (!report || fscanf(report, "%ld", &end.peak_kib) != 1) fail("no peak memory for a child");
  fclose(report);
  unlink(child.report.c_str());
  return end;
}

double now_seconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t chunk = std::min<size_t>(bytes.size() - done, 1 << 16);
    ssize_t n = write(fd, bytes.data() + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd entry = {fd, POLLOUT, 0};
      poll(&entry, 1, -1);
      continue;
    }
    if (n <= 0) fail(std::string("write failed: ") + strerror(errno));
    done += static_cast<size_t>(n);
  }
}

RawTerminal open_raw_terminal() {
  RawTerminal t;
  if (openpty(&t.near, &t.far, nullptr, nullptr, nullptr) != 0) fail("openpty failed");
  termios raw;
  tcgetattr(t.far, &raw);
  // Raw mode comes before any byte is written, so control bytes and CR pass unchanged and without
  // echo.
  cfmakeraw(&raw);
  tcsetattr(t.far, TCSANOW, &raw);
  return t;
}

void fail(const std::string& what) {
  fprintf(stderr, "benchmark failed: %s\n", what.c_str());
  exit(2);
}
