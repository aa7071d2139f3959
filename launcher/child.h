#ifndef Z88IE_LAUNCHER_CHILD_H_
#define Z88IE_LAUNCHER_CHILD_H_

#include <sys/types.h>

#include <string>

/// Prepares the launcher to outlast the program's run: Ctrl-C and Ctrl-\ on
/// the terminal reach the program, which handles them, and are ignored here;
/// SIGTERM and SIGHUP sent to the launcher are passed on to the program; a
/// closed relay end shows as a failed write rather than a signal.
void shield_launcher_signals();

/// Starts `program` with `line_fd` as its descriptor 3 and everything else
/// (the terminal, the working directory, the environment) as the launcher's.
pid_t start_program(const std::string& program, int line_fd);

/// Waits for the program to end. Returns its exit status, or 128 plus the
/// number of the signal that ended it, as a shell reports it.
int wait_for_program(pid_t pid);

#endif  // Z88IE_LAUNCHER_CHILD_H_
