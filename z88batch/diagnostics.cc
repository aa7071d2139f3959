#include "z88batch/diagnostics.h"

#include <stdio.h>

#include "catalog/shown_name.h"
#include "errors/error_report.h"

namespace {

// Where the error hook reports: the hook is one for the whole process.
ErrorsToStandardError* active = nullptr;

}  // namespace

void complain(std::string_view subject, std::string_view reason) {
  fflush(stdout);
  // Names in either part may come from a batch file: escaped, whatever they
  // hold, the message stays one line of plain text, on a terminal or in a log.
  fprintf(stderr, "z88batch: %s: %s\n", shown_escaped(subject).c_str(),
          shown_escaped(reason).c_str());
}

void complain_code(std::string_view subject, int code, std::string_view detail) {
  std::string reason = "error " + std::to_string(code);
  if (const char* message = error_message(code)) reason += std::string(": ") + message;
  if (!detail.empty()) reason += " (" + std::string(detail) + ")";
  complain(subject, reason);
}

ErrorsToStandardError::ErrorsToStandardError(std::string subject) : subject_(std::move(subject)) {
  active = this;
  previous_ = set_error_reporter(report);
}

ErrorsToStandardError::~ErrorsToStandardError() {
  set_error_reporter(previous_);
  active = nullptr;
}

void ErrorsToStandardError::report(int code) {
  if (!active) return;
  ++active->count_;
  if (active->muted_ || (active->said_elsewhere_ && active->said_elsewhere_(code))) return;
  complain_code(active->subject_, code);
}
