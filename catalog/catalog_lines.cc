#include "catalog/catalog_lines.h"

#include <stdio.h>

#include <string>

#include "catalog/shown_name.h"
#include "text/terminal_columns.h"

namespace {

// The name field's columns; a longer name pushes the figures right.
constexpr size_t kNameColumns = 62;

}  // namespace

void print_catalog_heading(FILE* out) {
  fputs("File name                                                       Chksm   Length\n", out);
}

// A terminal shows a name escaped, so that none can move the cursor, rub
// out what stands before it or send the terminal a command; a pipe or a
// file gets the bytes of the batch, as a script reading the listing wants.
void print_catalog_entry(FILE* out, const BatchEntry& entry, bool escaped) {
  if (escaped) {
    const std::string shown = shown_escaped(entry.name);
    const size_t columns = text_columns(shown);
    fputs(shown.c_str(), out);
    if (columns < kNameColumns) fprintf(out, "%*s", static_cast<int>(kNameColumns - columns), "");
  } else {
    fprintf(out, "%-*s", static_cast<int>(kNameColumns), entry.name);
  }
  fprintf(out, " %6u %8.0f\n", static_cast<unsigned>(entry.checksum), entry.length);
}

void print_catalog_totals(FILE* out, const BatchTotals& totals) {
  fprintf(out, "Total of %8lld files                                        %6u %8.0f\n",
          totals.entries, static_cast<unsigned>(totals.checksum), totals.length);
}
