// peak_memory REPORT PROGRAM [ARGUMENTS...]: runs the program and writes its
// peak resident memory in KiB to the file REPORT; exits with its status.
// The benchmark starts children through this small process because a child
// forked straight from the benchmark starts out as big as the benchmark
// itself, and the kernel counts that in the child's peak.
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fputs("usage: peak_memory REPORT PROGRAM [ARGUMENTS...]\n", stderr);
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage = {};
  if (wait4(pid, &status, 0, &usage) < 0) return 2;
  FILE* report = fopen(argv[1], "w");
  if (!report) return 2;
  fprintf(report, "%ld\n", usage.ru_maxrss);
  fclose(report);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
