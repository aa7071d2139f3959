#include "z88batch/name_patterns.h"

#include <fnmatch.h>

#include "z88batch/diagnostics.h"

NamePatterns::NamePatterns(const std::vector<std::string>& patterns)
    : patterns_(patterns), matched_(patterns.size(), false) {}

bool NamePatterns::take(const char* name) {
  if (patterns_.empty()) return true;
  bool taken = false;
  for (size_t i = 0; i < patterns_.size(); ++i) {
    // Without FNM_PATHNAME a wildcard crosses the '/' between folders, and
    // without FNM_PERIOD a leading '.' is an ordinary character.
    if (fnmatch(patterns_[i].c_str(), name, 0) == 0) {
      matched_[i] = true;
      taken = true;
    }
  }
  return taken;
}

bool NamePatterns::report_unmatched(const std::string& batch) const {
  bool all_matched = true;
  for (size_t i = 0; i < patterns_.size(); ++i) {
    if (matched_[i]) continue;
    complain(batch, "no entry matches \"" + patterns_[i] + "\"");
    all_matched = false;
  }
  return all_matched;
}
