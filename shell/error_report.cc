#include "shell/error_report.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

struct ErrorRow {
  int code;
  const char* message;
};

const ErrorRow kErrorTable[] = {
    {kBatchSaveCannotOpen, "Unable to open batch save file"},
    {kBatchSaveWriteFailed, "Error writing to batch save file"},
    {kBatchSaveCloseFailed, "Error attempting to close batch file"},
    {kBatchFileCannotOpen, "Error opening batch file"},
    {kBatchSaveLineEnded, "End of file from Z88 while saving batch"},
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

ErrorReporter current_reporter = nullptr;

}  // namespace

const char* error_message(int code) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.code == code) return row.message;
  }
  return nullptr;
}

int report_error(int code) {
  if (current_reporter == nullptr) {
    fprintf(stderr, "error %d reported before an error reporter was set\n", code);
    abort();
  }
  current_reporter(code);
  return 0;
}

ErrorReporter set_error_reporter(ErrorReporter reporter) {
  ErrorReporter previous = current_reporter;
  current_reporter = reporter;
  return previous;
}
