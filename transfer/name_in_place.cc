#include "transfer/name_in_place.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace {

std::string directory_of(const char* name) {
  std::string path = name;
  const size_t slash = path.rfind('/');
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

// mkostemp in an open folder: the trailing XXXXXX of `path` filled until
// the name is free, the file made 0600 as mkostemp makes it.
int make_unique_file_in(int directory, std::string& path) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  if (!path.ends_with("XXXXXX")) {
    errno = EINVAL;
    return -1;
  }
  const size_t start = path.size() - 6;
  static unsigned long long state = 0;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  state ^= static_cast<unsigned long long>(now.tv_nsec) ^
           (static_cast<unsigned long long>(getpid()) << 32);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    unsigned long long bits = state >> 16;
    for (size_t i = start; i < path.size(); ++i, bits /= 62) path[i] = kLetters[bits % 62];
    const int fd =
        openat(directory, path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

std::string template_beside(const char* name, const char* prefix) {
  std::string path = name;
  const size_t slash = path.rfind('/');
  path.erase(slash == std::string::npos ? 0 : slash + 1);
  return path + prefix + "XXXXXX";
}

int make_file_beside(std::string& path, int directory) {
  const int fd = directory == AT_FDCWD ? mkostemp(path.data(), O_CLOEXEC)
                                       : make_unique_file_in(directory, path);
  if (fd < 0) return -1;
  // mkostemp makes it 0600; a new file of the user's gets what the umask leaves.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return fd;
}
