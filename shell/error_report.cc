#include "shell/error_report.h"

#include <stdio.h>

#include "shell/console.h"

namespace {

struct ErrorRow {
  int code;
  const char* message;
};

const ErrorRow kErrorTable[] = {
    {100, "Unable to open batch save file"},
    {101, "Error writing to batch save file"},
    {102, "Error attempting to close batch file"},
    {103, "Error opening batch file"},
    {104, "End of file from Z88 while saving batch"},
    {200, "Unable to process batch file - bad file structure"},
    {201, "Bad file name terminator in batch file"},
    {300, "Unable to open batch file for input"},
    {301, "Error writing batch file to Z88"},
    {400, "Error opening output file"},
    {401, "Error opening input file"},
    {402, "Error closing input file"},
    {403, "Error writing file to Z88"},
    {404, "Error writing output file"},
    {500, "Error synchronizing with Z88"},
    {501, "Bad file name header"},
    {502, "Bad start of file header"},
    {503, "End of file from Z88 while receiving file"},
    {600, "Unable to open printer output file"},
    {601, "End of file from Z88 while reading printer data"},
    {602, "Unable to close printer output file"},
    {603, "Error writing printer output file"},
};

ErrorReporter current_reporter = show_error_screen;

}  // namespace

const char* error_message(int code) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.code == code) return row.message;
  }
  return nullptr;
}

int report_error(int code) {
  current_reporter(code);
  return 0;
}

ErrorReporter set_error_reporter(ErrorReporter reporter) {
  ErrorReporter previous = current_reporter;
  current_reporter = reporter;
  return previous;
}

void show_error_screen(int code) {
  clear_screen();
  printf("VARKEL - Error number %d\n", code);
  if (const char* message = error_message(code)) printf("%s\n", message);
  fputs("\n<Hit any key to continue>\n", stdout);
  wait_key();
}
