#include "z88batch/tree_files.h"

#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "shell/errors/error_codes.h"
#include "z88batch/diagnostics.h"

namespace {

std::vector<std::string> parts_of(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return path;
}

bool is_device_folder(const std::string& part) {
  return part.size() == 5 && part.starts_with("RAM.") && part[4] >= '0' && part[4] <= '9';
}

// Orders files as a tree is walked with a folder's own files first: a file
// a/b/c compares as the steps (folder a) (folder b) (file c), and a file
// step sorts before any folder step.
bool walked_before(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0;; ++i) {
    const bool a_file = i + 1 == a.size();
    const bool b_file = i + 1 == b.size();
    if (a_file != b_file) return a_file;
    if (a[i] != b[i]) return a[i] < b[i];
    if (a_file) return false;
  }
}

class TreeWalk {
 public:
  TreeWalk(const std::string& directory, const std::string& output) : directory_(directory) {
    struct stat st;
    has_output_ = stat(output.c_str(), &st) == 0;
    if (has_output_) output_ = st;
  }

  // Takes the file or folder at `parts` below the directory; `named` says
  // whether the user named it, rather than the walk finding it.
  bool take(const std::vector<std::string>& parts, bool named) {
    const std::string path = host_path(parts);
    struct stat st;
    // The folder packed is followed if it is a link: the user named it.
    if ((parts.empty() ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
      complain_code(path, kInputCannotOpen, strerror(errno));
      return false;
    }
    if (S_ISREG(st.st_mode) && !parts.empty()) {
      // An old batch of the same name would go into the new one.
      if (has_output_ && st.st_dev == output_.st_dev && st.st_ino == output_.st_ino) {
        complain(path, "left out: it is the batch file being written");
      } else {
        found_.push_back(parts);
      }
      return true;
    }
    if (S_ISDIR(st.st_mode)) return take_folder(parts);
    if (parts.empty()) {
      complain(path, "is not a directory");
      return false;
    }
    const char* kind = S_ISLNK(st.st_mode)    ? "a symbolic link"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                                              : "a character device";
    if (named) {
      complain_code(path, kInputCannotOpen, std::string("it is ") + kind);
      return false;
    }
    complain(path, std::string("left out: it is ") + kind + ", not a regular file");
    return true;
  }

  // The files found, in walk order, each once.
  std::vector<NamedFile> files() {
    std::sort(found_.begin(), found_.end(), walked_before);
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    std::vector<NamedFile> files;
    for (const auto& parts : found_)
      files.push_back({host_path(parts), z88_name_of(joined(parts))});
    return files;
  }

 private:
  std::string host_path(const std::vector<std::string>& parts) const {
    return parts.empty() ? directory_ : directory_ + "/" + joined(parts);
  }

  bool take_folder(const std::vector<std::string>& parts) {
    const std::string path = host_path(parts);
    DIR* folder = opendir(path.c_str());
    if (!folder) {
      complain_code(path, kInputCannotOpen, strerror(errno));
      return false;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    const int read_errno = errno;
    closedir(folder);
    if (read_errno != 0) {
      complain_code(path, kInputCannotOpen, strerror(read_errno));
      return false;
    }
    bool ok = true;
    for (const std::string& name : names) {
      std::vector<std::string> below = parts;
      below.push_back(name);
      ok = take(below, false) && ok;
    }
    return ok;
  }

  std::string directory_;
  bool has_output_ = false;
  struct stat output_ = {};
  std::vector<std::vector<std::string>> found_;
};

}  // namespace

std::string z88_name_of(const std::string& relative) {
  const size_t slash = relative.find('/');
  if (slash != std::string::npos && is_device_folder(relative.substr(0, slash))) {
    return ":" + relative;
  }
  return relative;
}

bool tree_files(const std::string& directory, const std::vector<std::string>& paths,
                const std::string& output, std::vector<NamedFile>& files) {
  TreeWalk walk(directory, output);
  bool ok = true;
  if (paths.empty()) {
    ok = walk.take({}, true);
  }
  for (const std::string& path : paths) {
    const std::vector<std::string> parts = parts_of(path);
    if (path.starts_with('/') || std::count(parts.begin(), parts.end(), "..") != 0) {
      complain(path, "is not a path inside " + directory);
      ok = false;
      continue;
    }
    ok = walk.take(parts, true) && ok;
  }
  if (!ok) return false;
  files = walk.files();
  return true;
}
