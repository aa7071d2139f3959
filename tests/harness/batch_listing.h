#ifndef Z88IE_TESTS_HARNESS_BATCH_LISTING_H_
#define Z88IE_TESTS_HARNESS_BATCH_LISTING_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/session.h"

namespace z88test {

/// The figures of one listed entry.
struct ListedEntry {
  std::string name;
  unsigned checksum = 0;
  double length = 0;
  bool operator==(const ListedEntry&) const = default;
};

/// The total line's figures.
struct ListedTotal {
  long long files = 0;
  unsigned checksum = 0;
  double length = 0;
  bool operator==(const ListedTotal&) const = default;
};

/// What a listing of a batch file says, whoever made it: the entries, the
/// totals when it got to them, and the error codes in the order shown.
struct BatchListing {
  std::vector<ListedEntry> entries;
  std::optional<ListedTotal> total;
  std::vector<int> errors;
  bool operator==(const BatchListing&) const = default;
};

void PrintTo(const BatchListing& listing, std::ostream* os);

/// Runs key H of z88ie in `session` (at its main menu) on `file_name`,
/// answering every pause, until the menu is back, and reads its screens.
BatchListing key_h_listing(Session& session, const std::string& file_name);

/// Reads what `z88batch list` wrote: its standard output and error.
BatchListing z88batch_listing(const std::string& out, const std::string& err);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_BATCH_LISTING_H_
