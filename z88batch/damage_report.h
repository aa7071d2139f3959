#ifndef Z88IE_Z88BATCH_DAMAGE_REPORT_H_
#define Z88IE_Z88BATCH_DAMAGE_REPORT_H_

#include <string>

#include "z88batch/batch_input.h"
#include "z88batch/diagnostics.h"

/// The strict reading of list and check: the first damage of the batch (see
/// StreamCheck) is error 200 on standard error, with the entry and the byte
/// where it is, written once, as soon as the walk has passed it, so that on
/// a terminal it stands where key H would show its error screen. The
/// decoder's own error 200 for an escape broken inside data, which says
/// neither, is counted but not written: this report says it.
class DamageReport {
 public:
  DamageReport(std::string subject, BatchInput& input, ErrorsToStandardError& errors);
  /// Writes the damage if the walk has passed it; call before each entry's
  /// line.
  void catch_up();
  /// Writes the damage not written yet once the walk has ended with
  /// `failure` (0 at ESC Z), unless that failure is the damage itself.
  void finish(int failure);
  /// Whether the batch is damaged as far as the walk has come.
  bool found() { return input_.checked().damaged(); }

 private:
  std::string subject_;
  BatchInput& input_;
  bool written_ = false;
};

#endif  // Z88IE_Z88BATCH_DAMAGE_REPORT_H_
