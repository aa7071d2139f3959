#ifndef Z88IE_TRANSFER_TRANSFER_REQUEST_H_
#define Z88IE_TRANSFER_TRANSFER_REQUEST_H_

#include <string>

/// The pauses before a send that the menu makes and a command makes without
/// --wait, in seconds: time for the user to set the Z88 to receive, a
/// single file (keys B and D, z88ie send) or a batch (key G, z88ie restore).
/// The help, the manual pages and README quote them; a test holds them to
/// these.
inline constexpr int kSendPauseSeconds = 10;
inline constexpr int kBatchSendPauseSeconds = 5;

/// What a transfer is asked to do beyond its kind. The menu's keys leave it
/// as it is made here, which is the menu's own behaviour; z88ie's commands
/// (z88ie receive, send, backup, restore, print) set it from their options,
/// so that both run the one operation.
struct TransferRequest {
  /// The host file; empty to ask for it at the prompt (E: z88print.prn).
  std::string file;
  /// Whether the menu's screens are drawn: the titles, the instructions and
  /// the prompt. A command draws none and clears nothing.
  bool screens = true;
  /// A text receive stores a line end as LF alone instead of CR LF.
  bool lf_line_ends = false;
  /// A receive refuses to replace a file that has its name (error 400).
  bool no_clobber = false;
  /// A batch capture that holds no file is error 106 even where no file had
  /// the name, so that a command's status tells a backup of nothing from a
  /// backup. (Over a file it always is: that file stays.)
  bool empty_batch_fails = false;
  /// The pause before a send, in seconds; -1 for the menu's
  /// (kSendPauseSeconds, or kBatchSendPauseSeconds for a batch).
  int wait_seconds = -1;
  /// The name a single-file send gives the Z88; empty for the host file's.
  std::string z88_name;
};

#endif  // Z88IE_TRANSFER_TRANSFER_REQUEST_H_
