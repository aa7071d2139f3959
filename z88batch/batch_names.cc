#include "z88batch/batch_names.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <optional>

#include "catalog/batch_walk.h"
#include "shell/error_codes.h"
#include "z88batch/batch_input.h"
#include "z88batch/damage_report.h"
#include "z88batch/diagnostics.h"

bool read_batch_names(const std::string& batch, std::vector<std::string>& names,
                      BatchReading reading) {
  FILE* file = fopen(batch.c_str(), "rb");
  if (!file) {
    complain_code(batch, kBatchFileCannotOpen, strerror(errno));
    return false;
  }
  ErrorsToStandardError errors(batch);
  BatchInput input(file);
  std::optional<DamageReport> damage;
  if (reading == BatchReading::kStrict) damage.emplace(batch, input, errors);
  BatchTotals totals;
  const int failure = walk_batch_file(
      input,
      [&](const BatchEntry& entry) {
        if (damage) damage->catch_up();
        names.emplace_back(entry.name);
      },
      totals);
  if (damage) damage->finish(failure);
  if (failure != 0 && input.failed()) {
    complain_code(batch, failure, std::string("read failed: ") + strerror(errno));
  } else if (failure != 0) {
    complain_code(batch, failure);
  }
  fclose(file);
  return failure == 0 && errors.count() == 0 && !(damage && damage->found());
}
