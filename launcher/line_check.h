#ifndef Z88IE_LAUNCHER_LINE_CHECK_H_
#define Z88IE_LAUNCHER_LINE_CHECK_H_

#include "launcher/options.h"

/// Checks whether a Z88 talks on the device `fd`, opened and locked for
/// `options`: sets the device up as a run does, reports its modem lines,
/// asks the user to send a file from the Z88, says in plain lines what
/// arrived, and puts the device back. Returns the exit status: 0 when a
/// file's header arrived, 1 otherwise, 128 plus the signal's number when a
/// signal ended the check.
int check_device(int fd, const LaunchOptions& options);

#endif  // Z88IE_LAUNCHER_LINE_CHECK_H_
