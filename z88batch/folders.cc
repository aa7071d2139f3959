#include "z88batch/folders.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "catalog/shown_name.h"
#include "z88/name_rule.h"
#include "z88batch/batch_names.h"
#include "z88batch/diagnostics.h"

int list_folders(const std::string& batch) {
  std::vector<std::string> names;
  const bool whole = read_batch_names(batch, names);
  std::set<std::string> listed;
  // The folders' own names hold to the Z88's rule, but a device's name is
  // whatever stood before the first '/': on a terminal it is shown escaped,
  // as list shows names, so that none can move the cursor or split a line.
  const bool escaped = isatty(STDOUT_FILENO);
  for (const std::string& name : names) {
    Z88Path path;
    if (take_z88_name(name, path) != Z88NameVerdict::kTaken) continue;
    std::string folder = path.device;
    for (const std::string& directory : path.directories) {
      folder += (folder.empty() ? "" : "/") + directory;
      if (!listed.insert(folder).second) continue;
      printf("%s\n", escaped ? shown_escaped(folder).c_str() : folder.c_str());
    }
  }
  if (fflush(stdout) != 0 || ferror(stdout)) {
    complain("standard output", strerror(errno));
    return kFailed;
  }
  return whole ? kSucceeded : kFailed;
}
