#include "z88batch/check.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "catalog/shown_name.h"
#include "z88/name_rule.h"
#include "z88batch/batch_names.h"
#include "z88batch/diagnostics.h"

namespace {

constexpr const char* kEnds = "; the restore ends here, the files after it are not stored";

std::string stored_name(const Z88Path& path) {
  return path.device.empty() ? path.joined() : path.device + "/" + path.joined();
}

std::string shown_character(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  if (b > 0x20 && b < 0x7F) return std::string("'") + c + "'";
  if (b == ' ') return "a space";
  char code[16];
  snprintf(code, sizeof code, "byte 0x%02X", b);
  return code;
}

// The first character that ends a name for the Z88, past its device.
size_t cut_at(std::string_view name) {
  size_t at = name.starts_with(':') ? name.find('/') + 1 : 0;
  while (at < name.size() &&
         (is_z88_name_character(name[at]) || name[at] == '.' || name[at] == '/')) {
    ++at;
  }
  return at;
}

// Why the Z88 calls `name` a bad file name: the first part of what it keeps
// of it that is no name part.
std::string bad_part(std::string_view name) {
  const size_t start = name.starts_with(':') ? name.find('/') : std::string_view::npos;
  if (name.starts_with(':') && start == std::string_view::npos) return "it names no file";
  std::string_view rest = name.substr(0, cut_at(name));
  if (start != std::string_view::npos) rest.remove_prefix(start + 1);
  for (;;) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (const std::string why = z88_name_problem(part); !why.empty()) {
      return part.empty() ? "an empty part" : "\"" + std::string(part) + "\": " + why;
    }
    if (slash == std::string_view::npos) return "no part is right";
    rest.remove_prefix(slash + 1);
  }
}

}  // namespace

int check_batch(const std::string& batch) {
  std::vector<std::string> names;
  const bool whole = read_batch_names(batch, names, BatchReading::kStrict);
  // Every folder the files are stored in, as the folders command makes them.
  std::map<std::string, std::string> folder_of;
  std::vector<Z88NameVerdict> verdicts;
  std::vector<Z88Path> paths(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    verdicts.push_back(take_z88_name(names[i], paths[i]));
    if (verdicts[i] != Z88NameVerdict::kTaken) continue;
    std::string folder = paths[i].device;
    for (const std::string& directory : paths[i].directories) {
      folder += (folder.empty() ? "" : "/") + directory;
      folder_of.emplace(folder, names[i]);
    }
  }
  const bool escaped = isatty(STDOUT_FILENO);
  std::set<std::string> stored;
  bool all_stored = true;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    std::string what;
    if (verdicts[i] == Z88NameVerdict::kTooLong) {
      what = "Poor data received: the name has " + std::to_string(name.size()) +
             " characters, the Z88 takes " + std::to_string(kLongestReceivedName) + " at most" +
             kEnds;
    } else if (verdicts[i] == Z88NameVerdict::kBadFilename) {
      what = "Bad filename: " + bad_part(name) + kEnds;
    } else if (const std::string as = stored_name(paths[i]); folder_of.count(as) != 0) {
      what = "File type mismatch: it is the folder of " + folder_of[as] + kEnds;
    } else {
      if (paths[i].cut) {
        what = "stored as " + as + ": the name ends before " + shown_character(name[cut_at(name)]);
      }
      if (!stored.insert(as).second) {
        what += (what.empty() ? "" : "; ") + std::string("replaces the file stored as ") + as +
                " earlier in the batch";
      }
    }
    if (what.empty()) continue;
    all_stored = false;
    printf("%s\t%s\n", escaped ? shown_escaped(name).c_str() : name.c_str(),
           escaped ? shown_escaped(what).c_str() : what.c_str());
  }
  if (fflush(stdout) != 0 || ferror(stdout)) {
    complain("standard output", strerror(errno));
    return kFailed;
  }
  return whole && all_stored ? kSucceeded : kFailed;
}
