// The start-up step every program of the project takes, run in a child
// process started as oddly as a program may be: standard descriptors closed,
// SIGXFSZ at its default.
#include "process/process_start.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// Runs `check` in a child with descriptors 0 to 3 closed; its exit status
// is the number of the first descriptor found wrong, 0 when all are right.
int in_child_with_descriptors_closed(const std::function<int()>& check) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_DFL);
    for (int fd = 0; fd <= 3; ++fd) close(fd);
    _exit(check());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

bool is_null_device(int fd, int access) {
  struct stat opened, null_device;
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) == access && fstat(fd, &opened) == 0 &&
         stat("/dev/null", &null_device) == 0 && opened.st_rdev == null_device.st_rdev &&
         S_ISCHR(opened.st_mode);
}

TEST(ProcessStart, OpensTheNullDeviceOnEveryClosedStandardDescriptor) {
  EXPECT_EQ(in_child_with_descriptors_closed([] {
              start_process();
              if (!is_null_device(0, O_RDONLY)) return 10;
              if (!is_null_device(1, O_WRONLY)) return 11;
              if (!is_null_device(2, O_WRONLY)) return 12;
              // The next file opened gets a number of its own.
              return open("/dev/null", O_RDONLY) == 3 ? 0 : 13;
            }),
            0);
}

TEST(ProcessStart, LeavesAnOpenStandardDescriptorAsItIs) {
  EXPECT_EQ(in_child_with_descriptors_closed([] {
              int pipe_ends[2];
              if (pipe(pipe_ends) != 0 || pipe_ends[0] != 0 || pipe_ends[1] != 1) return 20;
              start_process();
              struct stat status;
              if (fstat(0, &status) != 0 || !S_ISFIFO(status.st_mode)) return 21;
              if (fstat(1, &status) != 0 || !S_ISFIFO(status.st_mode)) return 22;
              return is_null_device(2, O_WRONLY) ? 0 : 23;
            }),
            0);
}

TEST(ProcessStart, IgnoresSigxfszSoThatAFileSizeLimitIsAFailedWrite) {
  EXPECT_EQ(in_child_with_descriptors_closed([] {
              start_process();
              struct sigaction action;
              sigaction(SIGXFSZ, nullptr, &action);
              return action.sa_handler == SIG_IGN ? 0 : 30;
            }),
            0);
}

TEST(ProcessStart, AReservedDescriptorReadsAsEndedAndRefusesWrites) {
  EXPECT_EQ(in_child_with_descriptors_closed([] {
              start_process();
              reserve_descriptor(3);
              char byte = 'x';
              if (read(3, &byte, 1) != 0) return 40;
              if (write(3, &byte, 1) >= 0) return 41;
              return open("/dev/null", O_RDONLY) == 4 ? 0 : 42;
            }),
            0);
}

}  // namespace
