#ifndef Z88IE_LAUNCHER_REPORT_H_
#define Z88IE_LAUNCHER_REPORT_H_

#include <string>

// The launcher ends with kFailed for a device or program that cannot be
// used, kUsageError for a command line it cannot understand.
#include "process/program.h"

/// Writes "z88ie-serial: SUBJECT: REASON" as one line on standard error.
void report_failure(const std::string& subject, const std::string& reason);

/// Writes why `device` cannot be used, as report_failure does, except that a
/// reason that names the device itself (see kDeviceMark) is a sentence of
/// its own: "z88ie-serial: no serial port behind DEVICE (input/output error)".
void report_device_failure(const std::string& device, const std::string& reason);

/// Writes that `device` has gone away while the program ran, and what to do.
/// `over_status_line`: the program may have left a status line (drawn in
/// place, without a line end) where the cursor stands; on a terminal the
/// line is then written in its place rather than run on from its end.
/// `menu`: the program runs its menu, which is left with X; a command ends
/// by itself.
void report_device_gone(const std::string& device, bool over_status_line, bool menu = true);

#endif  // Z88IE_LAUNCHER_REPORT_H_
