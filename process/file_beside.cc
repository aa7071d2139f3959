#include "process/file_beside.h"

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "platform/file_names.h"
#include "platform/random_bytes.h"
#include "process/file_attributes.h"

namespace {

// The new files not yet in place, for remove_files_beside, which a signal
// handler may call: process-wide, as whatever ends the process must find
// every one. A slot is filled or cleared only with signals held.
struct Pending {
  volatile sig_atomic_t used;
  int directory;
  char path[PATH_MAX];
};
constexpr int kMostAtOnce = 8;
Pending pending[kMostAtOnce];

// Keeps signals out while a slot and the name on disk change together, so
// that a handler never sees one without the other.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A slot for `path`, or -1 when none is free or the path does not fit: such
// a file is still removed when its owner ends, only not from a signal.
int note_pending(int directory, const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < kMostAtOnce; ++slot) {
    if (pending[slot].used) continue;
    memcpy(pending[slot].path, path.c_str(), path.size() + 1);
    pending[slot].directory = directory;
    pending[slot].used = 1;
    return slot;
  }
  return -1;
}

void clear_pending(int slot) {
  if (slot >= 0) pending[slot].used = 0;
}

// Six letters or digits for a hidden name. Each call draws afresh, so a
// name found taken is followed by another.
void fill_random_letters(std::string& path, size_t start, int attempt) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr unsigned long long kCount = sizeof kLetters - 1;
  unsigned long long bits = 0;
  if (!fill_random_bytes(&bits, sizeof bits)) {
    // Without randomness the clock, the process and the attempt still make
    // each name differ from the last.
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    bits = (static_cast<unsigned long long>(now.tv_nsec) ^
            (static_cast<unsigned long long>(getpid()) << 32)) *
               6364136223846793005ULL +
           static_cast<unsigned long long>(attempt) * 1442695040888963407ULL;
  }
  for (size_t i = start; i < path.size(); ++i, bits /= kCount) path[i] = kLetters[bits % kCount];
}

// The path of a new hidden file beside `target` (in its directory), its
// last six characters to be filled in.
std::string template_beside(const std::string& target, const char* prefix) {
  const size_t slash = last_path_separator(target);
  return target.substr(0, slash == std::string::npos ? 0 : slash + 1) + prefix + "XXXXXX";
}

// Creates the file of `path`, its last six characters chosen until the name
// is free, open for reading and writing, closed on exec, with the mode a new
// file of the user's gets. Its descriptor, or -1 with errno set.
int make_file_beside(int directory, std::string& path) {
  const size_t start = path.size() - 6;
  constexpr int kAttempts = 1000;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    fill_random_letters(path, start, attempt);
    // Made 0600 first, so that no one may open it before its mode is set.
    const int fd =
        openat(directory, path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // A new file of the user's gets what the umask leaves.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool FileBeside::create(const std::string& target, const char* prefix, int directory) {
  discard();
  std::string path = template_beside(target, prefix);
  const SignalsHeld held;
  const int fd = make_file_beside(directory, path);
  if (fd < 0) return false;
  directory_ = directory;
  fd_ = fd;
  target_ = target;
  temporary_ = std::move(path);
  slot_ = note_pending(directory_, temporary_);
  return true;
}

FILE* FileBeside::stream() {
  if (stream_ == nullptr && fd_ >= 0) stream_ = fdopen(fd_, "wb");
  return stream_;
}

FileBeside::~FileBeside() {
  const int saved_errno = errno;
  discard();
  errno = saved_errno;
}

void FileBeside::take_over(const struct stat& old) { take_over_attributes(fd_, old); }

bool FileBeside::close_file() {
  bool closed;
  if (stream_ != nullptr) {
    closed = fclose(stream_) == 0;
  } else {
    closed = close(fd_) == 0;
  }
  stream_ = nullptr;
  fd_ = -1;
  return closed;
}

void FileBeside::forget() {
  clear_pending(slot_);
  slot_ = -1;
  temporary_.clear();
  target_.clear();
}

FileBeside::Placed FileBeside::put_in_place(bool replace) {
  if (fd_ < 0) return Placed::kWriteFailed;
  // The first failure's errno is the one that tells why.
  int cause = 0;
  const auto note = [&](bool succeeded) {
    if (!succeeded && cause == 0) cause = errno;
    return succeeded;
  };
  // A buffered write that failed shows in the stream's error state, its
  // errno left as it was.
  bool stored = stream_ == nullptr || (note(!ferror(stream_)) && note(fflush(stream_) == 0));
  // On disk before it takes the name, so that the name never holds a file
  // cut short, even after a crash; a late write error shows here too.
  stored = stored && note(fsync(fd_) == 0);
  stored = note(close_file()) && stored;
  Placed placed = Placed::kPlaced;
  const SignalsHeld held;
  if (!stored) {
    placed = Placed::kWriteFailed;
  } else if (!replace) {
    if (linkat(directory_, temporary_.c_str(), directory_, target_.c_str(), 0) != 0) {
      // Without replacing, a rename is the way out only on a file system
      // without hard links, and only while nothing has the name.
      struct stat st;
      if (errno == EEXIST || fstatat(directory_, target_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        cause = EEXIST;
        placed = Placed::kExists;
      } else if (note(renameat(directory_, temporary_.c_str(), directory_, target_.c_str()) == 0)) {
        forget();
        return Placed::kPlaced;
      } else {
        placed = Placed::kNotPlaced;
      }
    }
  } else if (note(renameat(directory_, temporary_.c_str(), directory_, target_.c_str()) == 0)) {
    forget();
    return Placed::kPlaced;
  } else {
    placed = Placed::kNotPlaced;
  }
  // Linked in place, or not placed at all: the hidden name goes.
  unlinkat(directory_, temporary_.c_str(), 0);
  forget();
  errno = cause;
  return placed;
}

bool FileBeside::discard() {
  if (fd_ < 0) return true;
  int cause = 0;
  bool closed = true;
  if (stream_ != nullptr && fflush(stream_) != 0) {
    closed = false;
    cause = errno;
  }
  if (!close_file() && closed) {
    closed = false;
    cause = errno;
  }
  const SignalsHeld held;
  unlinkat(directory_, temporary_.c_str(), 0);
  forget();
  if (!closed) errno = cause;
  return closed;
}

void remove_files_beside() {
  for (Pending& slot : pending) {
    if (slot.used) unlinkat(slot.directory, slot.path, 0);
  }
}
