#ifndef Z88IE_LAUNCHER_CHILD_H_
#define Z88IE_LAUNCHER_CHILD_H_

#include <signal.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

/// Prepares the launcher to outlast the program's run: SIGTERM and SIGHUP
/// sent to the launcher are passed on to the program; Ctrl-C and Ctrl-\ on
/// the terminal reach the program, which handles them, and are only noted
/// here; a closed relay end shows as a failed write rather than a signal.
/// These four are taken whatever mask the launcher was started with, so one
/// already pending counts as come.
void shield_launcher_signals();

/// Whether one of the terminating signals has reached the launcher.
bool launcher_signalled();

/// The number of the last terminating signal that reached the launcher, or 0.
int launcher_signal();

/// Starts `program` with `arguments` and `line_fd` as its descriptor 3 and
/// everything else (the terminal, the working directory, the environment)
/// as the launcher's.
/// Returns its pid, or -1 when it was not started: a terminating signal
/// came first (there was no one to pass it to), or the system could not
/// make the process, which is reported.
pid_t start_program(const std::string& program, int line_fd,
                    const std::vector<std::string>& arguments = {});

/// Waits for the program to end. Returns its exit status, or 128 plus the
/// number of the signal that ended it, as a shell reports it. For a program
/// not started (pid -1): 128 plus the signal that came first, or 1.
int wait_for_program(pid_t pid);

/// Waits for the program to end as wait_for_program does, watching the
/// device `device_fd` meanwhile for a hang-up or an error (a USB adapter
/// pulled out): one wait for either, which uses no time while nothing
/// happens. When the device goes, `on_gone` is called at once and `*gone`
/// set, and the device is watched no more (so the call may close it); a
/// hang-up that has come by the time the program ends sets `*gone` too,
/// without the call.
int wait_for_program(pid_t pid, int device_fd, const std::function<void()>& on_gone, bool* gone);

#endif  // Z88IE_LAUNCHER_CHILD_H_
