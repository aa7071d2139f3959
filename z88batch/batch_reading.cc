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
                     const BatchDataHandler& on_data, BatchReading reading) {
  std::string problem;
  FILE* file = open_input_stream(batch.c_str(), problem);
  if (!file) {
    complain_code(batch, kBatchFileCannotOpen, problem);
    return false;
  }
  ErrorsToStandardError errors(batch);
  BatchInput input(file);
  std::optional<DamageReport> damage;
  if (reading == BatchReading::kStrict) damage.emplace(batch, input, errors);
  BatchTotals totals;
  bool cut = false;
  const int failure = walk_batch_file(
      input,
      [&](const BatchEntry& entry) {
        if (damage) damage->catch_up();
        // Read as key H reads, the cut file is the one damage named: the
        // decoder, given ESC E in place of its cut, says nothing.
        if (!damage && input.cut_in_entry() >= 0) {
          complain_code(batch, kBadBatchStructure,
                        "in \"" + std::string(entry.name) + "\" at byte " +
                            std::to_string(input.cut_in_entry()) +
                            ": the file is cut short by ESC N");
          cut = true;
        }
        on_entry(entry, input);
      },
      totals, on_data);
  if (damage) damage->finish(failure);
  if (failure != 0 && input.failed()) {
    complain_code(batch, failure, std::string("read failed: ") + strerror(errno));
  } else if (failure != 0) {
    complain_code(batch, failure);
  }
  fclose(file);
  return failure == 0 && errors.count() == 0 && !cut && !(damage && damage->found());
}
