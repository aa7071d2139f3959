#include "z88batch/folders.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <set>
#include <vector>

#include "z88/name_rule.h"
#include "z88batch/batch_names.h"
#include "z88batch/diagnostics.h"

int list_folders(const std::string& batch) {
  std::vector<std::string> names;
  const bool whole = read_batch_names(batch, names);
  std::set<std::string> listed;
  for (const std::string& name : names) {
    Z88Path path;
    if (take_z88_name(name, path) != Z88NameVerdict::kTaken) continue;
    std::string folder = path.device;
    for (const std::string& directory : path.directories) {
      folder += (folder.empty() ? "" : "/") + directory;
      if (!listed.insert(folder).second) continue;
      // Made of a name's letters, digits, '-' and '.' alone: safe as it is.
      printf("%s\n", folder.c_str());
    }
  }
  if (fflush(stdout) != 0 || ferror(stdout)) {
    complain("standard output", strerror(errno));
    return kFailed;
  }
  return whole ? kSucceeded : kFailed;
}
