#include "launcher/report.h"

#include <stdio.h>
#include <unistd.h>

#include "launcher/device.h"

void report_failure(const std::string& subject, const std::string& reason) {
  fprintf(stderr, "z88ie-serial: %s: %s\n", subject.c_str(), reason.c_str());
}

void report_device_failure(const std::string& device, const std::string& reason) {
  if (reason.find(kDeviceMark) != std::string::npos) {
    fprintf(stderr, "z88ie-serial: %s\n", with_device_named(reason, device).c_str());
    return;
  }
  report_failure(device, reason);
}

void report_device_gone(const std::string& device, bool over_status_line) {
  // As z88ie redraws its status line: back to its start, then erased.
  const char* start = over_status_line && isatty(STDERR_FILENO) ? "\r\x1b[K" : "";
  fprintf(
      stderr,
      "%sz88ie-serial: %s went away (adapter unplugged?); plug it in again, press X, then start "
      "z88ie-serial again\n",
      start, device.c_str());
}
