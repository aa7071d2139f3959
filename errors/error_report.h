#ifndef Z88IE_ERRORS_ERROR_REPORT_H_
#define Z88IE_ERRORS_ERROR_REPORT_H_

#include <span>
#include <string>
#include <string_view>

#include "errors/error_codes.h"

/// How the shared code (the decoder, the transfers, the catalog) reports a
/// failure by its code, named in errors/error_codes.h, without knowing where
/// the report goes: z88ie shows its error screen, z88batch writes a line to
/// standard error, the tests do what they need. Until a program sets one,
/// reports go to report_on_standard_error, so no part below the program can
/// draw a screen that waits for a key by accident, and a program that needs
/// no reporter of its own (z88ie-serial, z88sim) still says what failed.

/// Reports a failure through the reporter set last. Returns 0.
int report_error(int code);

/// Reports a failure with why it happened: the system's reason as strerror
/// gives it ("No such file or directory"), or what the line did ("the line
/// ended"). The details (error_detail) hold it, after the name of the
/// error's subject when there is one, while the reporter runs; z88ie's error
/// screen shows them on a status line. Returns 0.
int report_error(int code, std::string_view reason);

/// The host file the running operation works on, which the details of its
/// errors name; empty for none. The menu empties it before each operation.
void set_error_subject(std::string_view name);
const std::string& error_subject();

/// The details of the error being reported ("nosuch.txt: No such file or
/// directory"), for the reporter to show; empty when there are none.
const std::string& error_detail();

/// What report_error hands a code to.
using ErrorReporter = void (*)(int code);

/// Makes `reporter` the one report_error calls and returns the one it
/// replaces (nullptr at first, and nullptr puts the plain report back).
ErrorReporter set_error_reporter(ErrorReporter reporter);

/// The report of a program that set no reporter: one line on standard
/// error, "PROGRAM: error 200: MESSAGE" and the details after ": ".
void report_on_standard_error(int code);

/// That line with `shown_detail` for the details: the error's details
/// as the caller has made them fit to show (escaped, for one).
void write_error_line(int code, std::string_view shown_detail);

/// A byte for an error's details: "'Q'" when printable, else "byte 0x1B";
/// "the end" for -1.
std::string shown_byte(int byte);

/// A row of the error table: a code and the message shown with it.
struct ErrorRow {
  ErrorCode code;
  const char* message;
};

/// Every error, in the order of its number, as Z88_ERROR_ROWS lists them.
std::span<const ErrorRow> error_table();

/// The message of `code`, or nullptr for a code outside the table.
const char* error_message(int code);

#endif  // Z88IE_ERRORS_ERROR_REPORT_H_
