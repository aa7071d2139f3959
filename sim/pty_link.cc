#include "sim/pty_link.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace z88sim {

namespace {

std::string link_target(const std::string& path) {
  char target[4096];
  const ssize_t n = readlink(path.c_str(), target, sizeof target);
  return n < 0 ? std::string() : std::string(target, static_cast<size_t>(n));
}

}  // namespace

PtyLink::~PtyLink() {
  // Only the link this simulator made: another may have replaced it since.
  if (!path_.empty() && link_target(path_) == target_) unlink(path_.c_str());
}

bool PtyLink::make(const std::string& path, const std::string& target, std::string& error) {
  const std::string failure = "cannot make the link " + path + ": ";
  // symlink() never replaces anything, so what is there is looked at only
  // when it fails, and only a link is removed to try again.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (symlink(target.c_str(), path.c_str()) == 0) {
      path_ = path;
      target_ = target;
      return true;
    }
    if (errno != EEXIST) {
      error = failure + strerror(errno);
      return false;
    }
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) continue;
    if (!S_ISLNK(info.st_mode)) {
      error = failure + "it exists and is not a symbolic link";
      return false;
    }
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
      error = failure + strerror(errno);
      return false;
    }
  }
  error = failure + "something else keeps making it";
  return false;
}

}  // namespace z88sim
