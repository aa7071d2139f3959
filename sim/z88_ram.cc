#include "sim/z88_ram.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "platform/file_times.h"
#include "sim/descriptor.h"
#include "sim/file_store.h"
#include "z88/name_rule.h"

namespace z88sim {

namespace {

/// The longest full name of a folder the Filer makes.
constexpr size_t kLongestFolderName = 49;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string reason(const std::string& what) { return what + ": " + strerror(errno); }

/// A file or folder directly in a folder.
struct Entry {
  std::string name;
  bool is_folder = false;
  timespec modified{};
  off_t size = 0;
};

bool newer(const Entry& a, const Entry& b) {
  if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
  if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
  return a.name < b.name;  // the same time: some order that does not change from run to run
}

/// The files and folders of the folder open as `directory`, as the Z88
/// has them: no symbolic link nor anything else, and no hidden name (no
/// Z88 name starts with '.'; the files being received do).
bool read_entries(int directory, std::vector<Entry>& entries) {
  // fdopendir takes the descriptor it is given, and shares its offset.
  const int copy = fcntl(directory, F_DUPFD_CLOEXEC, 0);
  DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
  if (listing == nullptr) {
    if (copy >= 0) close(copy);
    return false;
  }
  rewinddir(listing);
  while (const dirent* found = readdir(listing)) {
    Entry entry;
    entry.name = found->d_name;
    if (entry.name.starts_with('.')) continue;
    struct stat info;
    if (fstatat(directory, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) continue;
    entry.is_folder = S_ISDIR(info.st_mode);
    entry.modified = modification_time(info);
    entry.size = info.st_size;
    entries.push_back(std::move(entry));
  }
  closedir(listing);
  return true;
}

/// Whether `name` matches one part of a Z88 wildcard: '*' any characters,
/// '?' one.
bool matches(std::string_view pattern, std::string_view name) {
  size_t p = 0;
  size_t n = 0;
  size_t star = std::string_view::npos;
  size_t resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

/// One part of a sent name.
struct Part {
  std::string text;
  bool any_depth = false;  ///< "//" stood before it: it may be in any folder below
};

/// A name typed for a Send, split as the Z88 reads it.
struct SentName {
  std::string device = kRamDevice;
  std::vector<Part> parts;
  bool names_folder = false;  ///< it ends with '/', or is the device alone
  bool wildcard = false;
};

/// Splits the device off `typed` and returns the rest, from the root.
std::string_view split_device(std::string_view typed, std::string& device) {
  device = kRamDevice;
  std::string_view rest = typed;
  if (rest.starts_with(':')) {
    const size_t slash = rest.find('/');
    device = std::string(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  if (rest.starts_with('/')) rest.remove_prefix(1);
  return rest;
}

bool parse_sent_name(std::string_view typed, SentName& name, std::string& error) {
  std::string_view rest = split_device(typed, name.device);
  bool any_depth = false;
  for (;;) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    const bool last = slash == std::string_view::npos;
    if (part.empty()) {
      (last ? name.names_folder : any_depth) = true;
    } else if (part == "." || part == "..") {
      error = std::string(typed) + " not sent: '.' and '..' name no folder on a Z88";
      return false;
    } else {
      name.parts.push_back({std::string(part), any_depth});
      name.wildcard = name.wildcard || any_depth || part.find_first_of("*?") != part.npos;
      any_depth = false;
    }
    if (last) return true;
    rest.remove_prefix(slash + 1);
  }
}

/// The walk of a wildcard through the tree, adding what it matches.
class Walk {
 public:
  Walk(const std::string& folder, const SentName& name, std::vector<RamFile>& found,
       std::string& error)
      : folder_(folder), name_(name), found_(found), error_(error) {}

  bool run() {
    Descriptor root(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) {
      error_ = reason("cannot read " + folder_);
      return false;
    }
    return walk(root.get(), "", 0);
  }

 private:
  std::string shown(const std::string& path) const { return folder_ + "/" + path; }

  bool walk(int directory, const std::string& below, size_t index) {
    std::vector<Entry> entries;
    if (!read_entries(directory, entries)) {
      error_ = reason("cannot read " + shown(below));
      return false;
    }
    std::sort(entries.begin(), entries.end(), newer);
    const Part& part = name_.parts[index];
    const bool last = index + 1 == name_.parts.size();
    for (const Entry& entry : entries) {
      const std::string path = below + entry.name;
      if (!entry.is_folder) {
        if (last && matches(part.text, entry.name) && sent_.insert(path).second) {
          RamFile file{path, name_.device + "/" + path, {}};
          if (!load_file_in(directory, entry.name, shown(path), file.data, error_)) return false;
          found_.push_back(std::move(file));
        }
        continue;
      }
      const bool into_next = !last && matches(part.text, entry.name);
      if (!into_next && !part.any_depth) continue;
      Descriptor inner(openat(directory, entry.name.c_str(), kFolderFlags));
      if (inner.get() < 0) {
        error_ = reason("cannot read " + shown(path));
        return false;
      }
      if (into_next && !walk(inner.get(), path + "/", index + 1)) return false;
      if (part.any_depth && !walk(inner.get(), path + "/", index)) return false;
    }
    return true;
  }

  const std::string& folder_;
  const SentName& name_;
  std::vector<RamFile>& found_;
  std::string& error_;
  std::set<std::string> sent_;  ///< a file two parts of a wildcard both reach goes once
};

/// Why the folder `name` in `directory` could not be opened: it is a link,
/// or what errno says.
std::string why_not_opened(int directory, const std::string& name, const std::string& shown) {
  const int cause = errno;
  struct stat info;
  if (fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
    return "cannot open " + shown + ": it is a symbolic link, never followed";
  }
  errno = cause;
  return reason("cannot open " + shown);
}

/// A name without wildcards: the one file it names.
bool find_named_file(const std::string& folder, std::string_view typed, const SentName& name,
                     std::vector<RamFile>& files, std::string& error) {
  std::string path;
  for (const Part& part : name.parts) path += (path.empty() ? "" : "/") + part.text;
  const std::string shown = folder + "/" + path;
  Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) {
    error = reason("cannot read " + folder);
    return false;
  }
  const size_t folders = name.names_folder ? name.parts.size() : name.parts.size() - 1;
  std::string below;
  for (size_t i = 0; i < folders; ++i) {
    below += name.parts[i].text;
    const int inner = openat(directory.get(), name.parts[i].text.c_str(), kFolderFlags);
    if (inner < 0) {
      error = why_not_opened(directory.get(), name.parts[i].text, folder + "/" + below);
      return false;
    }
    directory.reset(inner);
    below += "/";
  }
  const std::string mismatch = std::string(typed) + " not sent: File type mismatch";
  if (name.names_folder) {
    error = mismatch;
    return false;
  }
  const std::string& file = name.parts.back().text;
  struct stat info;
  if (fstatat(directory.get(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    error = reason("cannot open " + shown);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = mismatch;
    return false;
  }
  RamFile found{path, name.device + "/" + path, {}};
  if (!load_file_in(directory.get(), file, shown, found.data, error)) return false;
  files.push_back(std::move(found));
  return true;
}

bool list_folder(int directory, const std::string& below, std::vector<RamEntry>& listed) {
  std::vector<Entry> entries;
  if (!read_entries(directory, entries)) return false;
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  for (const Entry& entry : entries) {
    const std::string path = below + entry.name;
    if (!entry.is_folder) {
      listed.push_back({path, entry.size, false});
      continue;
    }
    listed.push_back({path + "/", 0, true});
    Descriptor inner(openat(directory, entry.name.c_str(), kFolderFlags));
    if (inner.get() < 0 || !list_folder(inner.get(), path + "/", listed)) return false;
  }
  return true;
}

}  // namespace

bool find_sent_files(const std::string& folder, std::string_view typed, std::vector<RamFile>& files,
                     std::string& error) {
  SentName name;
  if (!parse_sent_name(typed, name, error)) return false;
  if (!name.wildcard) return find_named_file(folder, typed, name, files, error);
  const std::string no_match = "no file matches " + std::string(typed) + " in " + folder;
  if (name.names_folder) {
    error = no_match;
    return false;
  }
  std::vector<RamFile> found;
  if (!Walk(folder, name, found, error).run()) return false;
  if (found.empty()) {
    error = no_match;
    return false;
  }
  for (RamFile& file : found) files.push_back(std::move(file));
  return true;
}

bool make_ram_folder(const std::string& folder, std::string_view typed, std::string& full_name,
                     std::string& error) {
  std::string device;
  std::string_view rest = split_device(typed, device);
  std::vector<std::string> parts;
  for (;;) {
    const size_t slash = rest.find('/');
    parts.emplace_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  full_name = device;
  for (const std::string& part : parts) full_name += "/" + part;
  for (const std::string& part : parts) {
    const std::string problem = z88_name_problem(part);
    if (!problem.empty()) {
      error = full_name + " not made: '" + part + "' is no Z88 name: " + problem;
      return false;
    }
  }
  if (full_name.size() > kLongestFolderName) {
    error = full_name + " not made: its full name is 50 characters or more, " +
            "which the Filer does not make";
    return false;
  }
  Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) {
    error = reason("cannot read " + folder);
    return false;
  }
  std::string parent = device;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    parent += "/" + parts[i];
    const int inner = openat(directory.get(), parts[i].c_str(), kFolderFlags);
    if (inner < 0) {
      error = full_name + " not made: " + parent + " is not there (make it first)";
      return false;
    }
    directory.reset(inner);
  }
  if (mkdirat(directory.get(), parts.back().c_str(), 0777) != 0) {
    error = errno == EEXIST ? full_name + ": Already exists" : reason("cannot make " + full_name);
    return false;
  }
  return true;
}

bool list_ram(const std::string& folder, std::vector<RamEntry>& entries, std::string& error) {
  Descriptor root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0 || !list_folder(root.get(), "", entries)) {
    error = reason("cannot list " + folder);
    return false;
  }
  return true;
}

}  // namespace z88sim
