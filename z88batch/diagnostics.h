#ifndef Z88IE_Z88BATCH_DIAGNOSTICS_H_
#define Z88IE_Z88BATCH_DIAGNOSTICS_H_

#include <functional>
#include <string>
#include <string_view>

// z88batch ends with kSucceeded, kFailed or kUsageError.
#include "errors/error_report.h"
#include "process/program.h"

/// Writes the one line "z88batch: SUBJECT: REASON" to standard error, every
/// byte outside printable ASCII in either part escaped (see shown_escaped).
void complain(std::string_view subject, std::string_view reason);

/// Writes "z88batch: SUBJECT: error CODE: MESSAGE", with the code's message
/// from z88ie's error table, and " (DETAIL)" when `detail` is not empty.
void complain_code(std::string_view subject, int code, std::string_view detail = {});

/// While one lives, the codes that the shared code hands to report_error
/// (the decoder's error 200, above all) are written as complain_code lines
/// about `subject`, unless muted.
class ErrorsToStandardError {
 public:
  explicit ErrorsToStandardError(std::string subject);
  ~ErrorsToStandardError();
  ErrorsToStandardError(const ErrorsToStandardError&) = delete;
  ErrorsToStandardError& operator=(const ErrorsToStandardError&) = delete;

  /// How many codes have been reported, muted ones included.
  int count() const { return count_; }
  /// Later codes are counted but not written.
  void mute() { muted_ = true; }
  /// Later codes for which `said_elsewhere` holds are counted but not
  /// written: another report says them better.
  void pass_over(std::function<bool(int code)> said_elsewhere) {
    said_elsewhere_ = std::move(said_elsewhere);
  }

 private:
  static void report(int code);
  std::string subject_;
  int count_ = 0;
  bool muted_ = false;
  std::function<bool(int code)> said_elsewhere_;
  ErrorReporter previous_ = nullptr;
};

#endif  // Z88IE_Z88BATCH_DIAGNOSTICS_H_
