#ifndef Z88IE_TRANSFER_TRANSFER_OUTCOME_H_
#define Z88IE_TRANSFER_TRANSFER_OUTCOME_H_

#include <string>
#include <string_view>

#include "console/status_line.h"

/// What a transfer did, as its caller reads it: the menu puts its summary
/// under itself, a command writes it as its one line of result and ends
/// with a status from it. The errors themselves are shown where they
/// happen, through report_error; the outcome keeps the first of them.
struct TransferOutcome {
  enum class Kind {
    kDone,       ///< the transfer ended well: the summary says what it did
    kFailure,    ///< an error was reported (the first is `error`)
    kCancelled,  ///< the user left it (Esc) before anything was moved
  };
  Kind kind = Kind::kDone;
  /// The first error reported (its number) and its reason, 0 and empty
  /// when none was. A later error of the same transfer is shown as well,
  /// but the first is the one that made it fail.
  int error = 0;
  std::string reason;
  /// What was moved: the host file, the files of a batch, the bytes stored
  /// or sent. The figures stand for what was done also when it failed.
  std::string name;
  long long files = 0;
  long long bytes = 0;
  /// The "Last transfer" line in its status-line forms, for a transfer that
  /// is done; empty otherwise.
  StatusForms summary;

  bool done() const { return kind == Kind::kDone; }
  bool failed() const { return kind == Kind::kFailure; }
  bool cancelled() const { return kind == Kind::kCancelled; }

  /// Reports `code` with `reason` (report_error) and marks the transfer
  /// failed, keeping the code unless an earlier one is kept.
  void fail(int code, std::string_view reason = {});
  /// Marks it failed with `code` that was reported already (by the
  /// decoder, say), without reporting it again.
  void failed_with(int code);
  /// The user left the transfer before it began.
  static TransferOutcome cancelled_by_user();
};

#endif  // Z88IE_TRANSFER_TRANSFER_OUTCOME_H_
