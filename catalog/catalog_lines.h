#ifndef Z88IE_CATALOG_CATALOG_LINES_H_
#define Z88IE_CATALOG_CATALOG_LINES_H_

#include <stdio.h>

#include "catalog/batch_walk.h"

/// The lines of key H's listing, in its columns; `z88batch list` prints
/// them too when it writes to a terminal. Each is written to `out`.

/// The column titles, which end where the checksum and length fields end.
void print_catalog_heading(FILE* out);

/// An entry's line: the name in 62 columns (a longer one pushes the figures
/// right), the checksum in 6 and the length in 8. With `escaped` the name is
/// shown escaped (see shown_escaped) and padded by the terminal's columns,
/// so that the figures stand in their columns under any name.
void print_catalog_entry(FILE* out, const BatchEntry& entry, bool escaped);

/// The count of entries and the totals, under the entries' figures.
void print_catalog_totals(FILE* out, const BatchTotals& totals);

#endif  // Z88IE_CATALOG_CATALOG_LINES_H_
