#ifndef Z88IE_LAUNCHER_REPORT_H_
#define Z88IE_LAUNCHER_REPORT_H_

#include <string>

// The launcher ends with kFailed for a device or program that cannot be
// used, kUsageError for a command line it cannot understand.
#include "process/program.h"

/// Writes "z88ie-serial: SUBJECT: REASON" as one line on standard error.
void report_failure(const std::string& subject, const std::string& reason);

/// Writes why `device` cannot be used, as report_failure does, except that a
/// node with no UART behind it is named inside the sentence:
/// "z88ie-serial: no serial port behind DEVICE (input/output error)".
void report_device_failure(const std::string& device, const std::string& reason);

#endif  // Z88IE_LAUNCHER_REPORT_H_
