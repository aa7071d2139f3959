#ifndef Z88IE_TESTS_HARNESS_HOSTILE_NAMES_H_
#define Z88IE_TESTS_HARNESS_HOSTILE_NAMES_H_

#include <ostream>
#include <string>
#include <vector>

namespace z88test {

/// A name in a batch file that would act on a terminal shown raw, and how a
/// terminal is to show it (as key H and `z88batch list` show names there).
struct HostileName {
  const char* title;
  std::string name;    ///< as it stands in the batch
  std::string shown;   ///< as a terminal and a diagnostic show it
  size_t columns = 0;  ///< the columns `shown` takes on a terminal
};

void PrintTo(const HostileName& h, std::ostream* os);

/// Names that move the cursor, rub out, split a line or start a terminal
/// command, and a few that must pass as they are. None holds ESC, which
/// ends a name.
const std::vector<HostileName>& hostile_names();

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_HOSTILE_NAMES_H_
