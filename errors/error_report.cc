#include "errors/error_report.h"

#include <errno.h>
#include <stdio.h>

#include "platform/program_identity.h"

namespace {

#define Z88_ERROR_ROW(name, number, message) {name, message},
const ErrorRow kErrorTable[] = {Z88_ERROR_ROWS(Z88_ERROR_ROW)};
#undef Z88_ERROR_ROW

// Where the reports go is the program's choice, made once for its whole
// run, so the hook is process-wide; so are the subject and details of the
// error about to be reported, which the hook reads back.
struct Reports {
  ErrorReporter reporter = nullptr;  // null: standard error
  std::string subject;
  std::string detail;
};
Reports reports;

}  // namespace

void report_on_standard_error(int code) { write_error_line(code, reports.detail); }

void write_error_line(int code, std::string_view shown_detail) {
  const char* message = error_message(code);
  fprintf(stderr, "%s: error %d: %s", own_program_name(), code,
          message != nullptr ? message : "unknown error");
  if (!shown_detail.empty()) {
    fprintf(stderr, ": %.*s", static_cast<int>(shown_detail.size()), shown_detail.data());
  }
  fputc('\n', stderr);
}

std::span<const ErrorRow> error_table() { return kErrorTable; }

const char* error_message(int code) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.code == code) return row.message;
  }
  return nullptr;
}

int report_error(int code) { return report_error(code, {}); }

int report_error(int code, std::string_view reason) {
  if (reports.subject.empty()) {
    reports.detail = reason;
  } else {
    reports.detail = reports.subject;
    if (!reason.empty()) reports.detail.append(": ").append(reason);
  }
  (reports.reporter != nullptr ? reports.reporter : report_on_standard_error)(code);
  reports.detail.clear();
  return 0;
}

std::string shown_byte(int byte) {
  if (byte < 0) return "the end";
  char shown[16];
  if (byte >= 0x20 && byte < 0x7F) {
    snprintf(shown, sizeof shown, "'%c'", byte);
  } else {
    snprintf(shown, sizeof shown, "byte 0x%02X", byte & 0xFF);
  }
  return shown;
}

void set_error_subject(std::string_view name) { reports.subject = name; }

const std::string& error_subject() { return reports.subject; }

const std::string& error_detail() { return reports.detail; }

ErrorReporter set_error_reporter(ErrorReporter reporter) {
  ErrorReporter previous = reports.reporter;
  reports.reporter = reporter;
  return previous;
}
