#include "z88batch/check.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <map>
#include <string_view>
#include <vector>

#include "catalog/shown_name.h"
#include "z88/name_rule.h"
#include "z88batch/batch_names.h"
#include "z88batch/diagnostics.h"
#include "z88batch/restored_name.h"

namespace {

constexpr const char* kEnds = "; the restore ends here, the files after it are not stored";

std::string stored_name(const Z88Path& path) { return path.device + "/" + path.joined(); }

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

int check_batch(const std::string& batch, const std::string& device) {
  std::vector<BatchName> entries;
  const bool whole = read_batch_names(batch, entries);
  // Each name as it stands on the Z88, and what the Z88 makes of it.
  std::vector<std::string> on_z88;
  std::vector<Z88NameVerdict> verdicts;
  std::vector<Z88Path> paths(entries.size());
  // Every folder the files are stored in, as the folders command makes them.
  std::map<std::string, std::string> folder_of;
  for (size_t i = 0; i < entries.size(); ++i) {
    on_z88.push_back(name_on_z88(entries[i].name, device));
    verdicts.push_back(take_z88_name(on_z88[i], paths[i]));
    if (verdicts[i] != Z88NameVerdict::kTaken || !is_receiving_device(paths[i].device)) continue;
    std::string folder = paths[i].device;
    for (const std::string& directory : paths[i].directories) {
      folder += "/" + directory;
      folder_of.emplace(folder, entries[i].name);
    }
  }
  // What the Z88 does with each entry that it does not store under its
  // name, or an empty text. Of files stored under one name the later
  // replaces the earlier, and both are named, as the earlier is lost.
  std::vector<std::string> whats(entries.size());
  std::map<std::string, size_t> last_stored_as;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = on_z88[i];
    std::string& what = whats[i];
    if (verdicts[i] == Z88NameVerdict::kTooLong) {
      what = "Poor data received: the name has " + std::to_string(name.size()) + " characters" +
             (name != entries[i].name ? " with its device, " + name : "") + ", the Z88 takes " +
             std::to_string(kLongestReceivedName) + " at most" + kEnds;
    } else if (verdicts[i] == Z88NameVerdict::kBadFilename) {
      what = "Bad filename: " + bad_part(name) + kEnds;
    } else if (!is_receiving_device(paths[i].device)) {
      what = "the Z88 cannot receive into the device " + paths[i].device + kEnds;
    } else if (const std::string as = stored_name(paths[i]); folder_of.count(as) != 0) {
      what = "File type mismatch: it is the folder of " + folder_of[as] + kEnds;
    } else if (entries[i].empty) {
      what = "not stored: it is empty, and the Z88 keeps no empty file";
    } else {
      if (paths[i].cut) {
        what = "stored as " + as + ": the name ends before " + shown_character(name[cut_at(name)]);
      }
      if (const auto earlier = last_stored_as.find(as); earlier != last_stored_as.end()) {
        whats[earlier->second] += (whats[earlier->second].empty() ? "" : "; ") +
                                  std::string("replaced by the file ") + entries[i].name +
                                  " later in the batch";
        what += (what.empty() ? "" : "; ") + std::string("replaces the file stored as ") + as +
                " earlier in the batch";
      }
      last_stored_as[as] = i;
    }
  }
  const bool escaped = isatty(STDOUT_FILENO);
  bool all_stored = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = entries[i].name;
    const std::string& what = whats[i];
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
