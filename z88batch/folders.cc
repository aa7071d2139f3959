/*
 * Prints the folders that the names of a batch lie in. Each name is completed with a device and
 * parsed, then its path is built up one directory at a time.
 */
#include "z88batch/folders.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <set>
#include <vector>

#include "z88/name_rule.h"
#include "z88batch/batch_names.h"
#include "z88batch/diagnostics.h"
#include "z88batch/restored_name.h"

int list_folders(const std::string& batch, const std::string& device) {
  std::vector<BatchName> entries;
  const bool whole = read_batch_names(batch, entries);
  std::set<std::string> listed;
  for (const BatchName& entry : entries) {
    Z88Path path;
    if (take_z88_name(name_on_z88(entry.name, device), path) != Z88NameVerdict::kTaken ||
        !is_receiving_device(path.device)) {
      continue;
    }
    std::string folder = path.device;
    for (const std::string& directory : path.directories) {
      folder += "/" + directory;
      // For :RAM.0/A/B/F this tries :RAM.0/A, then :RAM.0/A/B, so a parent precedes its children
      // and repeats are skipped.
      if (!listed.insert(folder).second) continue;
      // Only letters, digits, '-', '.' and '/': nothing to escape.
      printf("%s\n", folder.c_str());
    }
  }
  if (fflush(stdout) != 0 || ferror(stdout)) {
    complain("standard output", strerror(errno));
    return kFailed;
  }
  // Names from an incomplete read are still listed, but the status is a failure.
  return whole ? kSucceeded : kFailed;
}
