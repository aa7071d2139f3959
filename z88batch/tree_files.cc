#include "z88batch/tree_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "errors/error_codes.h"
#include "transfer/input_file.h"
#include "z88batch/diagnostics.h"
#include "z88batch/host_path.h"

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

// Why the entry `name` of the open folder `folder` could not be opened
// (the open's `open_errno`): a link is named as one.
std::string open_problem(int folder, const std::string& name, int open_errno) {
  struct stat st;
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    return std::string("it is ") + file_kind(st.st_mode);
  }
  return strerror(open_errno);
}

// Walks the tree from the open folder `top`: every level is opened relative
// to the one above and no link is followed, so that only what lies inside
// the folder packed is taken.
class TreeWalk {
 public:
  TreeWalk(int top, const std::string& directory, const std::string& output)
      : top_(top), directory_(directory) {
    struct stat st;
    has_output_ = stat(output.c_str(), &st) == 0;
    if (has_output_) output_ = st;
  }

  // Takes the file or folder at `parts` below the directory, which the user
  // named.
  bool take_named(const std::vector<std::string>& parts) {
    if (parts.empty()) return take_folder(fcntl(top_, F_DUPFD_CLOEXEC, 0), parts);
    const std::vector<std::string> folders(parts.begin(), parts.end() - 1);
    std::string failed, problem;
    const int parent = open_existing_folders(top_, folders, failed, problem);
    if (parent < 0) {
      complain_code(host_path({failed}), kInputCannotOpen, problem);
      return false;
    }
    const bool ok = take(parent, parts, true);
    close(parent);
    return ok;
  }

  // The files found, in walk order, each once.
  std::vector<NamedFile> files() {
    std::sort(found_.begin(), found_.end(), walked_before);
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    std::vector<NamedFile> files;
    for (const auto& parts : found_) {
      files.push_back({host_path(parts), z88_name_of(joined(parts)), parts});
    }
    return files;
  }

 private:
  std::string host_path(const std::vector<std::string>& parts) const {
    return parts.empty() ? directory_ : directory_ + "/" + joined(parts);
  }

  // Takes the entry parts.back() of the open folder `parent`; `named` says
  // whether the user named it, rather than the walk finding it.
  bool take(int parent, const std::vector<std::string>& parts, bool named) {
    const std::string path = host_path(parts);
    const std::string& name = parts.back();
    struct stat st;
    if (fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      complain_code(path, kInputCannotOpen, strerror(errno));
      return false;
    }
    if (S_ISREG(st.st_mode)) {
      // An old batch of the same name would go into the new one.
      if (has_output_ && st.st_dev == output_.st_dev && st.st_ino == output_.st_ino) {
        complain(path, "left out: it is the batch file being written");
      } else {
        found_.push_back(parts);
      }
      return true;
    }
    if (S_ISDIR(st.st_mode)) {
      const int folder = open_folder_in(parent, name);
      if (folder < 0) {
        complain_code(path, kInputCannotOpen, open_problem(parent, name, errno));
        return false;
      }
      return take_folder(folder, parts);
    }
    const char* kind = file_kind(st.st_mode);
    if (named) {
      complain_code(path, kInputCannotOpen, std::string("it is ") + kind);
      return false;
    }
    complain(path, std::string("left out: it is ") + kind + ", not a regular file");
    return true;
  }

  // Takes every entry of the open folder `fd` (closed here), at `parts`.
  bool take_folder(int fd, const std::vector<std::string>& parts) {
    const std::string path = host_path(parts);
    DIR* folder = fd < 0 ? nullptr : fdopendir(fd);
    if (!folder) {
      complain_code(path, kInputCannotOpen, strerror(errno));
      if (fd >= 0) close(fd);
      return false;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    const int read_errno = errno;
    if (read_errno != 0) {
      closedir(folder);
      complain_code(path, kInputCannotOpen, strerror(read_errno));
      return false;
    }
    bool ok = true;
    for (const std::string& name : names) {
      std::vector<std::string> below = parts;
      below.push_back(name);
      ok = take(dirfd(folder), below, false) && ok;
    }
    closedir(folder);
    return ok;
  }

  const int top_;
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

int open_packed_folder(const std::string& directory) {
  // The folder packed is followed if it is a link: the user named it.
  const int top = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (top < 0 && errno == ENOTDIR) {
    complain(directory, "is not a directory");
  } else if (top < 0) {
    complain_code(directory, kInputCannotOpen, strerror(errno));
  }
  return top;
}

bool tree_files(int top, const std::string& directory, const std::vector<std::string>& paths,
                const std::string& output, std::vector<NamedFile>& files) {
  TreeWalk walk(top, directory, output);
  bool ok = true;
  if (paths.empty()) {
    ok = walk.take_named({});
  }
  for (const std::string& path : paths) {
    const std::vector<std::string> parts = parts_of(path);
    if (path.starts_with('/') || std::count(parts.begin(), parts.end(), "..") != 0) {
      complain(path, "is not a path inside " + directory);
      ok = false;
      continue;
    }
    ok = walk.take_named(parts) && ok;
  }
  if (!ok) return false;
  files = walk.files();
  return true;
}

FILE* open_tree_file(int top, const std::vector<std::string>& parts, std::string& failed,
                     std::string& problem) {
  const std::vector<std::string> folders(parts.begin(), parts.end() - 1);
  problem.clear();
  const int folder = open_existing_folders(top, folders, failed, problem);
  if (folder < 0) return nullptr;
  failed = joined(parts);
  // Without blocking, in case a FIFO has come in its place: the check of
  // what was opened then refuses it at once.
  const int fd = openat(folder, parts.back().c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) problem = open_problem(folder, parts.back(), errno);
  close(folder);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    problem = strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = std::string("it is ") + file_kind(st.st_mode);
  }
  if (!problem.empty()) {
    close(fd);
    return nullptr;
  }
  FILE* file = fdopen(fd, "rb");
  if (!file) {
    problem = strerror(errno);
    close(fd);
  }
  return file;
}
