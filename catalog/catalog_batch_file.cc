/*
 * Prompts for a batch file and streams it through the batch walk, which hands back each entry to
 * be printed as soon as its data are read. The walk's result then picks between an error report
 * and the totals.
 */
#include "catalog/catalog_batch_file.h"

#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#include "catalog/batch_walk.h"
#include "catalog/catalog_lines.h"
#include "codec/byte_source.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/word_reader.h"
#include "errors/error_report.h"
#include "transfer/failure_reason.h"
#include "transfer/input_file.h"
#include "wait/wait.h"

int catalog_batch_file() {
  char batch_file_name[kWordBufferSize];
  clear_screen();
  fputs("Batch File to Catalog : ", screen_stream());
  const bool whole = read_word(batch_file_name);
  if (asks_way_back(batch_file_name)) return 0;
  set_error_subject(batch_file_name);
  // A name too long for the buffer is never opened, as its cut form could match another file.
  // errno must be read before another call changes it.
  FILE* file = whole ? open_input_file(batch_file_name) : nullptr;
  if (!file) {
    report_error(kBatchFileCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return 0;
  }
  clear_screen();
  print_catalog_heading(screen_stream());
  // Streamed byte by byte: only the current name and the totals are held.
  FileSource source(file, act_on_pending_signals);
  BatchTotals totals;
  const bool escaped = isatty(STDOUT_FILENO);
  const int failure = walk_batch_file(
      source,
      [escaped](const BatchEntry& entry) { print_catalog_entry(screen_stream(), entry, escaped); },
      totals);
  if (failure != 0) {
    report_error(failure, failure == kBadNameTerminator ? "a name is not followed by ESC F"
                                                        : "the file ends before ESC Z");
  } else {
    // Reached only when the walk met ESC Z, so a broken batch gets no totals.
    print_catalog_totals(screen_stream(), totals);
    wait_key();
  }
  fclose(file);
  return 0;
}
