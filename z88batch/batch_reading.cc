/*
 * Walks a batch file once, with the walk, the damage report and the caller's entry handler all
 * working on the same input, and sums up their findings in one result.
 */
#include "z88batch/batch_reading.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <optional>

#include "errors/error_codes.h"
#include "transfer/input_file.h"
#include "z88batch/damage_report.h"
#include "z88batch/diagnostics.h"

bool read_batch_file(const std::string& batch, const BatchReadingHandler& on_entry,
                     const BatchDataHandler& on_data) {
  std::string problem;
  FILE* file = open_input_stream(batch.c_str(), problem);
  if (!file) {
    complain_code(batch, kBatchFileCannotOpen, problem);
    return false;
  }
  ErrorsToStandardError errors(batch);
  BatchInput input(file);
  DamageReport damage(batch, input, errors);
  BatchTotals totals;
  const int failure = walk_batch_file(
      input,
      [&](const BatchEntry& entry) {
        // Goes before the handler, so that damage met up to this entry is reported ahead of what
        // the handler says about it.
        damage.catch_up();
        on_entry(entry, input);
      },
      totals, on_data);
  const bool say_failure = damage.finish(failure);
  if (failure != 0 && input.failed()) {
    complain_code(batch, failure, std::string("read failed: ") + strerror(errno));
  } else if (say_failure) {
    complain_code(batch, failure);
  }
  fclose(file);
  // A walk can end with 0 although errors were reported or damage was found, so all three are
  // asked.
  return failure == 0 && errors.count() == 0 && !damage.found();
}
