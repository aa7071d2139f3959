#include "catalog/catalog_batch_file.h"

#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "catalog/batch_walk.h"
#include "catalog/shown_name.h"
#include "link/byte_source.h"
#include "shell/console.h"
#include "shell/error_report.h"
#include "shell/wait.h"
#include "shell/word_reader.h"
#include "text/terminal_columns.h"
#include "transfer/failure_reason.h"
#include "transfer/input_file.h"

namespace {

// The column titles end where the checksum and length fields end.
constexpr const char* kHeading =
    "File name                                                       Chksm   Length\n";

// The name field's columns; a longer name pushes the figures right.
constexpr size_t kNameColumns = 62;

// A terminal shows a name escaped, so that none can move the cursor, rub
// out what stands before it or send the terminal a command; a pipe or a
// file gets the bytes of the batch, as a script reading the listing wants.
void print_entry(const BatchEntry& entry, bool escaped) {
  if (escaped) {
    const std::string shown = shown_escaped(entry.name);
    const size_t columns = text_columns(shown);
    fputs(shown.c_str(), stdout);
    if (columns < kNameColumns) printf("%*s", static_cast<int>(kNameColumns - columns), "");
  } else {
    printf("%-*s", static_cast<int>(kNameColumns), entry.name);
  }
  printf(" %6u %8.0f\n", static_cast<unsigned>(entry.checksum), entry.length);
}

void print_totals(const BatchTotals& totals) {
  printf("Total of %8lld files                                        %6u %8.0f\n", totals.entries,
         static_cast<unsigned>(totals.checksum), totals.length);
}

}  // namespace

int catalog_batch_file() {
  char batch_file_name[kWordBufferSize];
  clear_screen();
  fputs("Batch File to Catalog : ", stdout);
  const bool whole = read_word(batch_file_name);
  if (asks_way_back(batch_file_name)) return 0;
  set_error_subject(batch_file_name);
  FILE* file = whole ? open_input_file(batch_file_name) : nullptr;
  if (!file) {
    report_error(kBatchFileCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return 0;
  }
  clear_screen();
  fputs(kHeading, stdout);
  // Streamed byte by byte: only the current name and the totals are held.
  FileSource source(file, act_on_pending_signals);
  BatchTotals totals;
  const bool escaped = isatty(STDOUT_FILENO);
  const int failure = walk_batch_file(
      source, [escaped](const BatchEntry& entry) { print_entry(entry, escaped); }, totals);
  if (failure != 0) {
    report_error(failure, failure == kBadNameTerminator ? "a name is not followed by ESC F"
                                                        : "the file ends before ESC Z");
  } else {
    print_totals(totals);
    wait_key();
  }
  fclose(file);
  return 0;
}
