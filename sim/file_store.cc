#include "sim/file_store.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "process/file_beside.h"
#include "process/program.h"
#include "sim/descriptor.h"

namespace z88sim {

namespace {

std::string after_last_slash(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string reason(const std::string& what) { return what + ": " + strerror(errno); }

// A received file's new file beside its name. The hidden name starts with
// '.', which no Z88 name does, so it is never the name of a received file.
constexpr char kHiddenPrefix[] = ".z88sim-";

// Writes all of `data` to `fd`; false with errno set when the host cannot.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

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

namespace {

/// Opens, one level at a time and through no symbolic link, the folder a
/// received file goes into: `folder`, then each directory of `path`.
StoreResult open_directories(const std::string& folder, const Z88Path& path, Descriptor& directory,
                             std::string& error) {
  directory.reset(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) {
    error = reason("cannot store in " + folder);
    return StoreResult::kFailed;
  }
  for (const std::string& name : path.directories) {
    const int inner =
        openat(directory.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) {
      if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return StoreResult::kFileNotFound;
      error = reason("cannot create " + folder + "/" + path.joined());
      return StoreResult::kFailed;
    }
    directory.reset(inner);
  }
  return StoreResult::kStored;
}

}  // namespace

StoreResult check_place(const std::string& folder, const Z88Path& path, std::string& error) {
  Descriptor directory;
  const StoreResult opened = open_directories(folder, path, directory, error);
  if (opened != StoreResult::kStored) return opened;
  struct stat old;
  if (fstatat(directory.get(), path.file.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(old.st_mode)) {
    return StoreResult::kFileTypeMismatch;
  }
  return StoreResult::kStored;
}

StoreResult store_file(const std::string& folder, const Z88Path& path, std::string_view data,
                       std::string& error) {
  const std::string shown = folder + "/" + path.joined();
  Descriptor directory;
  const StoreResult opened = open_directories(folder, path, directory, error);
  if (opened != StoreResult::kStored) return opened;
  const char* name = path.file.c_str();
  struct stat old;
  bool old_file = false;
  if (!may_take_name(directory.get(), name, old, old_file)) {
    if (errno == EISDIR) return StoreResult::kFileTypeMismatch;
    error = errno != 0 ? reason("cannot create " + shown)
                       : "cannot create " + shown + ": it is not a regular file";
    return StoreResult::kFailed;
  }
  // Written beside the name and renamed to it only once all of it is on
  // disk: a file that cannot be stored so leaves nothing of itself, and a
  // file it was to replace stays as it was.
  FileBeside file;
  if (!file.create(name, kHiddenPrefix, directory.get())) {
    error = reason("cannot create " + shown);
    return StoreResult::kFailed;
  }
  if (old_file) file.take_over(old);
  // A link of the name is replaced by the rename, never written through.
  if (!write_all(file.descriptor(), data) || file.put_in_place() != FileBeside::Placed::kPlaced) {
    error = reason("cannot write " + shown);
    return StoreResult::kFailed;
  }
  return StoreResult::kStored;
}

namespace {

bool read_whole(int fd, const std::string& shown, std::string& data, std::string& error) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "cannot open " + shown + ": it is not a regular file";
    return false;
  }
  data.clear();
  char chunk[kBlockSize];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = reason("cannot read " + shown);
      return false;
    }
    if (n == 0) return true;
    data.append(chunk, static_cast<size_t>(n));
  }
}

}  // namespace

bool load_file(const std::string& path, std::string& data, std::string& error) {
  // O_NONBLOCK: a FIFO is refused rather than waited on with the signals
  // blocked; a regular file does not heed it.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    error = reason("cannot open " + path);
    return false;
  }
  return read_whole(file.get(), path, data, error);
}

bool load_file_in(int directory, const std::string& name, const std::string& shown,
                  std::string& data, std::string& error) {
  Descriptor file(openat(directory, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file.get() < 0) {
    error = errno == ELOOP ? "cannot open " + shown + ": it is a symbolic link, never followed"
                           : reason("cannot open " + shown);
    return false;
  }
  return read_whole(file.get(), shown, data, error);
}

}  // namespace z88sim
