#include "sim/file_beside.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "process/file_attributes.h"

namespace z88sim {

namespace {

constexpr const char* kHiddenPrefix = ".z88sim-";

/// A name not likely to be taken; one that is taken is tried again.
std::string hidden_name() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long tries = 0;
  unsigned char random[8] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without randomness, the process id and a count of tries still make
    // each name differ from the last.
    const unsigned long seed = static_cast<unsigned long>(getpid()) * 7919 + ++tries;
    for (size_t i = 0; i < sizeof random; ++i) {
      random[i] = static_cast<unsigned char>(seed >> (i * 4));
    }
  }
  std::string name = kHiddenPrefix;
  for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
  return name;
}

}  // namespace

FileBeside::~FileBeside() {
  if (fd_ >= 0) close(fd_);
  if (!name_.empty()) unlinkat(directory_, name_.c_str(), 0);
}

bool FileBeside::create(int directory) {
  directory_ = directory;
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = hidden_name();
    // 0666: a new file gets what the umask leaves, as any file the user makes.
    fd_ =
        openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void FileBeside::take_over(const struct stat& old) { take_over_attributes(fd_, old); }

bool FileBeside::write_all(std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd_, data.data(), data.size());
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

bool FileBeside::put_in_place(const char* name) {
  // On disk before it takes the name, so that the name never holds a file
  // cut short, even after a crash; a late write error shows here too.
  bool placed = fsync(fd_) == 0;
  int cause = errno;
  if (close(fd_) != 0 && placed) {
    placed = false;
    cause = errno;
  }
  fd_ = -1;
  if (placed && renameat(directory_, name_.c_str(), directory_, name) != 0) {
    placed = false;
    cause = errno;
  }
  if (!placed) unlinkat(directory_, name_.c_str(), 0);
  name_.clear();
  errno = cause;
  return placed;
}

}  // namespace z88sim
