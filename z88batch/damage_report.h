#ifndef Z88IE_Z88BATCH_DAMAGE_REPORT_H_
#define Z88IE_Z88BATCH_DAMAGE_REPORT_H_

#include <string>

#include "z88batch/batch_input.h"
#include "z88batch/diagnostics.h"

/// The strict reading of every z88batch command that reads a batch: the
/// first damage of the batch (see StreamCheck) is error 200 on standard
/// error, with the entry and the byte where it is, written once, as soon as
/// the walk has passed it, so that on a terminal it stands where key H
/// would show its error screen. The decoder's own error 200 for an escape
/// broken inside data, which says neither, is counted but not written: this
/// report says it. Past the walk's ESC Z the rest of the file is read too,
/// as what follows the batch's end.
class DamageReport {
 public:
  DamageReport(std::string subject, BatchInput& input, ErrorsToStandardError& errors);
  /// Writes the damage if the walk has passed it; call before each entry's
  /// line.
  void catch_up();
  /// Reads the rest of the file when the walk has ended at its ESC Z
  /// (`failure` 0), and writes the damage not written yet, unless the
  /// walk's failure is that damage itself. Returns whether `failure` is
  /// still to be said: not when 0, nor when the walk reached the end of the
  /// file looking for an ESC Z past the one that cut a file short.
  bool finish(int failure);
  /// Whether the batch is damaged as far as the walk has come.
  bool found() { return input_.checked().damaged(); }

 private:
  std::string subject_;
  BatchInput& input_;
  bool written_ = false;
};

#endif  // Z88IE_Z88BATCH_DAMAGE_REPORT_H_
