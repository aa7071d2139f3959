#include "z88batch/replace_file.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a newly created file gets, which mkstemp does not give.
mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)) {
  temporary_ = directory_of(target_) + "/.z88batch-XXXXXX";
  const int fd = mkstemp(temporary_.data());
  if (fd < 0) {
    problem_ = strerror(errno);
    temporary_.clear();
    return;
  }
  fchmod(fd, new_file_mode());
  file_ = fdopen(fd, "wb");
  if (!file_) {
    problem_ = strerror(errno);
    close(fd);
  }
}

ReplacementFile::~ReplacementFile() {
  if (file_) fclose(file_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void ReplacementFile::note_failure() {
  // A buffered write that failed left its errno; none later resets it.
  problem_ = errno != 0 ? strerror(errno) : "a write failed";
}

ReplacementFile::Commit ReplacementFile::commit(bool replace) {
  if (!file_) return Commit::kWriteFailed;
  bool stored = !ferror(file_) && fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  if (!stored) note_failure();
  if (fclose(file_) != 0 && stored) {
    note_failure();
    stored = false;
  }
  file_ = nullptr;
  if (!stored) return Commit::kWriteFailed;
  if (!replace && link(temporary_.c_str(), target_.c_str()) == 0) {
    unlink(temporary_.c_str());
    temporary_.clear();
    return Commit::kPlaced;
  }
  if (!replace) {
    // Without replacing, a rename is only the way out on a file system
    // without hard links, and only while nothing has the name.
    struct stat st;
    if (errno == EEXIST || lstat(target_.c_str(), &st) == 0) return Commit::kExists;
  }
  // A rename replaces a link itself; it never writes where the link points.
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    problem_ = strerror(errno);
    return Commit::kNotPlaced;
  }
  temporary_.clear();
  return Commit::kPlaced;
}
