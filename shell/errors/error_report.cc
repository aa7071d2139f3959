/*
 * Joins an error's subject and reason into one detail text and passes its code to a reporter. The
 * reporter receives only the code and fetches the rest through error_message and error_detail
 * while it runs, because the detail is emptied once it returns. The subject is set beforehand and
 * applies to each report until it is replaced. When no reporter is set, the report goes to
 * standard error as one line.
 */
#include "shell/errors/error_report.h"

#include <errno.h>
#include <stdio.h>

#include "platform/program_identity.h"

namespace {

struct ErrorRow {
  int code;
  const char* message;
};

// A linear search by code reads it, so the order of the rows is free.
const ErrorRow kErrorTable[] = {
    {kBatchSaveCannotOpen, "Unable to open batch save file"},
    {kBatchSaveWriteFailed, "Error writing to batch save file"},
    {kBatchSaveCloseFailed, "Error attempting to close batch file"},
    {kBatchFileCannotOpen, "Error opening batch file"},
    {kBatchSaveLineEnded, "End of file from Z88 while saving batch"},
    {kBatchSaveDamaged, "Damaged batch received from Z88"},
    {kBatchSaveEmpty, "No files received from Z88"},
    {kBadBatchStructure, "Unable to process batch file - bad file structure"},
    {kBadNameTerminator, "Bad file name terminator in batch file"},
    {kBatchSendCannotOpen, "Unable to open batch file for input"},
    {kBatchSendWriteFailed, "Error writing batch file to Z88"},
    {kOutputCannotOpen, "Error opening output file"},
    {kInputCannotOpen, "Error opening input file"},
    {kInputCloseFailed, "Error closing input file"},
    {kFileSendWriteFailed, "Error writing file to Z88"},
    {kOutputWriteFailed, "Error writing output file"},
    {kSyncFailed, "Error synchronizing with Z88"},
    {kBadNameHeader, "Bad file name header"},
    {kBadFileHeader, "Bad start of file header"},
    {kReceiveLineEnded, "End of file from Z88 while receiving file"},
    {kPrintCannotOpen, "Unable to open printer output file"},
    {kPrintLineEnded, "End of file from Z88 while reading printer data"},
    {kPrintCloseFailed, "Unable to close printer output file"},
    {kPrintWriteFailed, "Error writing printer output file"},
};

// Where the reports go is the program's choice, made once for its whole
// run, so the hook is process-wide; so are the subject and details of the
// error about to be reported.
ErrorReporter current_reporter = nullptr;

// Survives a report: it has to be set to an empty name once it no longer applies, or later errors
// would carry it too.
std::string subject;
std::string detail;

}  // namespace

void report_on_standard_error(int code) {
  const char* message = error_message(code);
  // With the subject "a.txt" and the reason "disk full", code 404 gives "PROGRAM: error 404: Error
  // writing output file: a.txt: disk full".
  fprintf(stderr, "%s: error %d: %s", own_program_name(), code,
          message != nullptr ? message : "unknown error");
  if (!detail.empty()) fprintf(stderr, ": %s", detail.c_str());
  fputc('\n', stderr);
}

const char* error_message(int code) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.code == code) return row.message;
  }
  return nullptr;
}

int report_error(int code) { return report_error(code, {}); }

int report_error(int code, std::string_view reason) {
  // Subject "a.txt" and reason "disk full" make "a.txt: disk full". Either one alone stands
  // without the colon, and with neither the detail is empty.
  if (subject.empty()) {
    detail = reason;
  } else {
    detail = subject;
    if (!reason.empty()) detail.append(": ").append(reason);
  }
  (current_reporter != nullptr ? current_reporter : report_on_standard_error)(code);
  // Emptied only after the reporter has returned, so that it can read the text, and no later
  // reader takes it for a current error.
  detail.clear();
  return 0;
}

std::string shown_byte(int byte) {
  // A negative value stands for the end of input, not for a byte.
  if (byte < 0) return "the end";
  char shown[16];
  // Printable ASCII is shown as itself, so 0x41 gives 'A'. Control bytes, 0x7F and everything
  // above come as hex, so 0x1B gives "byte 0x1B".
  if (byte >= 0x20 && byte < 0x7F) {
    snprintf(shown, sizeof shown, "'%c'", byte);
  } else {
    // The mask keeps the number to two digits, so the text always fits the buffer.
    snprintf(shown, sizeof shown, "byte 0x%02X", byte & 0xFF);
  }
  return shown;
}

// Keeps a copy, so the caller's text may go away afterwards.
void set_error_subject(std::string_view name) { subject = name; }

const std::string& error_subject() { return subject; }

// A reference to the live text, not a copy: a reporter that needs it after returning must copy it.
const std::string& error_detail() { return detail; }

// Passing nullptr brings back the line on standard error.
ErrorReporter set_error_reporter(ErrorReporter reporter) {
  ErrorReporter previous = current_reporter;
  current_reporter = reporter;
  return previous;
}
