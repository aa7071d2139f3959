#include "z88batch/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "process/ending_signals.h"
#include "transfer/name_in_place.h"

namespace {

// The temporary file not yet in place, for the signal handler: a run ended
// by a signal leaves no file of its own behind and the target as it was.
char pending_path[PATH_MAX];
volatile sig_atomic_t pending_directory = AT_FDCWD;
volatile sig_atomic_t pending = 0;

void remove_pending_and_end(int signal_number) {
  if (pending) unlinkat(pending_directory, pending_path, 0);
  // The signal is blocked while this runs; once it returns, the default
  // action ends the program with the status a shell expects.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void install_cleanup_once() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // SIGPIPE too: a message to a standard error whose reader has gone ends
  // the program as it always has, but not with its new file left behind.
  catch_ending_signals(remove_pending_and_end, SIGPIPE);
}

// Keeps the ending signals out while the pending file and the name change,
// so the handler never sees one half done.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held = ending_signal_set();
    sigaddset(&held, SIGPIPE);
    sigprocmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

void set_pending(int directory, const std::string& path) {
  if (path.size() >= sizeof pending_path) return;
  memcpy(pending_path, path.c_str(), path.size() + 1);
  pending_directory = directory;
  pending = 1;
}

}  // namespace

ReplacementFile::ReplacementFile(int directory, std::string target)
    : directory_(directory), target_(std::move(target)) {
  install_cleanup_once();
  struct stat old;
  const NameInPlace found = look_at_name(target_.c_str(), &old, directory_);
  // Refused where opening the old file would be refused, so the rename
  // never gets around a file's protection.
  if (found == NameInPlace::kNotAFile) {
    problem_ = "exists and is not a regular file";
    return;
  }
  if (found == NameInPlace::kUnwritable || found == NameInPlace::kUnreachable) {
    problem_ = strerror(errno);  // EACCES, or EPERM for a sticky folder or an append-only file
    return;
  }
  const SignalsHeld held;
  std::string path = template_beside(target_.c_str(), ".z88batch-");
  const int fd = make_file_beside(path, directory_);
  if (fd < 0) {
    problem_ = strerror(errno);
    return;
  }
  temporary_ = path;
  set_pending(directory_, temporary_);
  if (found == NameInPlace::kFile) take_over_attributes(fd, old);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    problem_ = strerror(errno);
    close(fd);
  }
}

ReplacementFile::~ReplacementFile() {
  if (file_) fclose(file_);
  const SignalsHeld held;
  if (!temporary_.empty()) unlinkat(directory_, temporary_.c_str(), 0);
  pending = 0;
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
  const SignalsHeld held;
  if (!replace && linkat(directory_, temporary_.c_str(), directory_, target_.c_str(), 0) == 0) {
    unlinkat(directory_, temporary_.c_str(), 0);
    temporary_.clear();
    pending = 0;
    return Commit::kPlaced;
  }
  if (!replace) {
    // Without replacing, a rename is only the way out on a file system
    // without hard links, and only while nothing has the name.
    struct stat st;
    if (errno == EEXIST || fstatat(directory_, target_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      return Commit::kExists;
    }
  }
  // A rename replaces a link itself; it never writes where the link points.
  if (renameat(directory_, temporary_.c_str(), directory_, target_.c_str()) != 0) {
    problem_ = strerror(errno);
    return Commit::kNotPlaced;
  }
  temporary_.clear();
  pending = 0;
  return Commit::kPlaced;
}
