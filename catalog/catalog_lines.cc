#include "catalog/catalog_lines.h"

#include <stdio.h>

#include <string>

#include "catalog/shown_name.h"
#include "text/terminal_columns.h"

namespace {

// The name field's columns; a longer name pushes the figures right.
constexpr size_t kNameColumns = 62;

}  // namespace

void print_catalog_heading() {
  fputs("File name                                                       Chksm   Length\n", stdout);
}

// A terminal shows a name escaped, so that none can move the cursor, rub
// out what stands before it or send the terminal a command; a pipe or a
// file gets the bytes of the batch, as a script reading the listing wants.
void print_catalog_entry(const BatchEntry& entry, bool escaped) {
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

void print_catalog_totals(const BatchTotals& totals) {
  printf("Total of %8lld files                                        %6u %8.0f\n", totals.entries,
         static_cast<unsigned>(totals.checksum), totals.length);
}
