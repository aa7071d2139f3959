#include "z88batch/list.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "catalog/batch_walk.h"
#include "catalog/catalog_lines.h"
#include "catalog/shown_name.h"
#include "errors/error_codes.h"
#include "transfer/input_file.h"
#include "z88batch/batch_input.h"
#include "z88batch/damage_report.h"
#include "z88batch/diagnostics.h"
#include "z88batch/name_patterns.h"

namespace {

// A terminal gets key H's columns, a name escaped; a pipe or a file gets
// the fields between tabs, for scripts.
void print_entry(const BatchEntry& entry, bool on_terminal) {
  if (on_terminal) {
    print_catalog_entry(stdout, entry, true);
  } else {
    printf("%s\t%u\t%.0f\n", entry.name, static_cast<unsigned>(entry.checksum), entry.length);
  }
}

void print_totals(const BatchTotals& listed, bool on_terminal) {
  if (on_terminal) {
    print_catalog_totals(stdout, listed);
  } else {
    printf("Total\t%lld\t%u\t%.0f\n", listed.entries, static_cast<unsigned>(listed.checksum),
           listed.length);
  }
}

}  // namespace

int list_batch(const std::string& batch, const std::vector<std::string>& patterns) {
  const char* path = batch.c_str();
  std::string problem;
  FILE* file = open_input_stream(path, problem);
  if (!file) {
    complain_code(path, kBatchFileCannotOpen, problem);
    return kFailed;
  }
  ErrorsToStandardError errors(path);
  BatchInput input(file);
  DamageReport damage(path, input, errors);
  BatchTotals totals;
  // The total adds up the lines printed, so that it checks them.
  BatchTotals listed;
  NamePatterns taken(patterns);
  // A terminal shows names escaped, so that none can move the cursor or
  // split a line; a pipe or a file gets the bytes of the batch, for scripts.
  const bool escaped = isatty(STDOUT_FILENO);
  if (escaped) print_catalog_heading(stdout);
  const int failure = walk_batch_file(
      input,
      [&](const BatchEntry& entry) {
        damage.catch_up();
        if (!taken.take(entry.name)) return;
        print_entry(entry, escaped);
        ++listed.entries;
        listed.checksum = static_cast<uint16_t>(listed.checksum + entry.checksum);
        listed.length += entry.length;
      },
      totals);
  const bool say_failure = damage.finish(failure);
  if (failure == 0) {
    print_totals(listed, escaped);
  } else if (input.failed()) {
    complain_code(path, failure, std::string("read failed: ") + strerror(errno));
  } else if (say_failure) {
    complain_code(path, failure);
  }
  fclose(file);
  if (fflush(stdout) != 0 || ferror(stdout)) {
    complain("standard output", strerror(errno));
    return kFailed;
  }
  // A walk that stopped early never saw the entries a pattern may name.
  const bool all_matched = failure != 0 || taken.report_unmatched(batch);
  return failure == 0 && errors.count() == 0 && !damage.found() && all_matched ? kSucceeded
                                                                               : kFailed;
}
