#include "launcher/report.h"

#include <stdio.h>

void report_failure(const std::string& subject, const std::string& reason) {
  fprintf(stderr, "z88ie-serial: %s: %s\n", subject.c_str(), reason.c_str());
}
