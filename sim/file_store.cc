#include "sim/file_store.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "process/program.h"
#include "sim/file_beside.h"

namespace z88sim {

namespace {

/// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string after_last_slash(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string reason(const std::string& what) { return what + ": " + strerror(errno); }

/// Whether a received file may take `name` in `directory`: the name is
/// free, a symbolic link (replaced, never followed) or a regular file the
/// process may write, as an open of it for writing would require, so that
/// the rename into place never gets around what that open would refuse.
/// Fills `old` and sets `old_file` for a regular file. When it may not,
/// errno tells why, or is 0 for a name that holds something else than a file.
bool may_take_name(int directory, const char* name, struct stat& old, bool& old_file) {
  if (fstatat(directory, name, &old, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (S_ISLNK(old.st_mode)) return true;
  old_file = S_ISREG(old.st_mode);
  errno = S_ISDIR(old.st_mode) ? EISDIR : 0;
  if (!old_file) return false;
  return faccessat(directory, name, W_OK, AT_EACCESS) == 0;
}

}  // namespace

std::string default_z88_name(std::string_view path) { return ":RAM.0/" + after_last_slash(path); }

bool make_folder(const std::string& folder, std::string& error) {
  struct stat info;
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    const bool there = stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!there && mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      error = reason("cannot make the folder " + part);
      return false;
    }
    if (end == std::string::npos) break;
  }
  if (stat(folder.c_str(), &info) != 0) {
    error = reason("cannot store in " + folder);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    error = "cannot store in " + folder + ": it is not a folder";
    return false;
  }
  return true;
}

StoreResult store_file(const std::string& folder, const Z88Path& path, std::string_view data,
                       std::string& error) {
  const std::string shown = folder + "/" + path.joined();
  Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) {
    error = reason("cannot store in " + folder);
    return StoreResult::kFailed;
  }
  for (const std::string& name : path.directories) {
    const int inner =
        openat(directory.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
      if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return StoreResult::kFileNotFound;
      error = reason("cannot create " + shown);
      return StoreResult::kFailed;
    }
    directory.reset(inner);
  }
  const char* name = path.file.c_str();
  struct stat old;
  bool old_file = false;
  if (!may_take_name(directory.get(), name, old, old_file)) {
    error = errno != 0 ? reason("cannot create " + shown)
                       : "cannot create " + shown + ": it is not a regular file";
    return StoreResult::kFailed;
  }
  FileBeside file;
  if (!file.create(directory.get())) {
    error = reason("cannot create " + shown);
    return StoreResult::kFailed;
  }
  if (old_file) file.take_over(old);
  // A link of the name is replaced by the rename, never written through.
  if (!file.write_all(data) || !file.put_in_place(name)) {
    error = reason("cannot write " + shown);
    return StoreResult::kFailed;
  }
  return StoreResult::kStored;
}

bool load_file(const std::string& path, std::string& data, std::string& error) {
  // O_NONBLOCK: a FIFO is refused below rather than waited on with the
  // signals blocked; a regular file does not heed it.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    error = reason("cannot open " + path);
    return false;
  }
  struct stat info;
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot open " + path + ": it is not a regular file";
    return false;
  }
  data.clear();
  char chunk[kBlockSize];
  for (;;) {
    const ssize_t n = read(file.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = reason("cannot read " + path);
      return false;
    }
    if (n == 0) return true;
    data.append(chunk, static_cast<size_t>(n));
  }
}

}  // namespace z88sim
