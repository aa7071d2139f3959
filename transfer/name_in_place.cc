#include "transfer/name_in_place.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/file_names.h"

namespace {

std::string directory_of(const char* name) {
  std::string path = name;
  const size_t slash = last_path_separator(path);
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// In a sticky directory (/tmp) only the owner of an entry, or of the
// directory, may rename another file over it; root may always.
bool sticky_directory_forbids_replacing(int folder, const char* name, const struct stat& entry) {
  const uid_t self = geteuid();
  if (self == 0 || entry.st_uid == self) return false;
  struct stat directory;
  return fstatat(folder, directory_of(name).c_str(), &directory, 0) == 0 &&
         (directory.st_mode & S_ISVTX) && directory.st_uid != self;
}

}  // namespace

NameInPlace look_at_name(const char* name, struct stat* status, int directory) {
  if (fstatat(directory, name, status, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? NameInPlace::kNothing : NameInPlace::kUnreachable;
  }
  // Checked before the transfer, so that it is refused at once rather than
  // when its file cannot take the name.
  if ((S_ISLNK(status->st_mode) || S_ISREG(status->st_mode)) &&
      sticky_directory_forbids_replacing(directory, name, *status)) {
    errno = EPERM;
    return NameInPlace::kUnwritable;
  }
  if (S_ISLNK(status->st_mode)) return NameInPlace::kLink;
  if (!S_ISREG(status->st_mode)) {
    errno = S_ISDIR(status->st_mode) ? EISDIR : 0;
    return NameInPlace::kNotAFile;
  }
  // Asked with the effective ids, as the open of the old file was checked.
  if (faccessat(directory, name, W_OK, AT_EACCESS) != 0) return NameInPlace::kUnwritable;
  // An append-only file passes that check but refuses the open that would
  // empty it; the same open, without emptying it (nor waiting on a lease),
  // is asked.
  const int fd = openat(directory, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return NameInPlace::kUnwritable;
  close(fd);
  return NameInPlace::kFile;
}
