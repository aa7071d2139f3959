/*
 * Records how a transfer failed or was cancelled, keeping its first error.
 */
#include "transfer/transfer_outcome.h"

#include "errors/error_report.h"

void TransferOutcome::fail(int code, std::string_view why) {
  // Tested before failed_with sets error; afterwards the first reason would be lost.
  if (error == 0) reason = why;
  failed_with(code);
  report_error(code, why);
}

void TransferOutcome::failed_with(int code) {
  kind = Kind::kFailure;
  summary.clear();
  if (error == 0) error = code;
}

TransferOutcome TransferOutcome::cancelled_by_user() {
  TransferOutcome outcome;
  outcome.kind = Kind::kCancelled;
  return outcome;
}
