#include "transfer/input_file.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_regular_file(int fd) {
  struct stat status;
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Why a file of the kind in `mode` is no stream to read, or an empty text.
std::string stream_kind_problem(mode_t mode) {
  if (S_ISREG(mode) || S_ISFIFO(mode)) return {};
  if (S_ISDIR(mode)) return strerror(EISDIR);
  return std::string("it is ") + file_kind(mode);
}

// fdopen that keeps errno and closes `fd` when it fails.
FILE* file_of(int fd) {
  FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    const int saved_errno = errno;
    close(fd);
    errno = saved_errno;
  }
  return file;
}

}  // namespace

FILE* open_input_file(const char* name) {
  // Looked at before the open too, so that a device is not even opened
  // (opening one may act on it, as a serial port raises its lines).
  struct stat status;
  if (stat(name, &status) != 0) return nullptr;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : 0;
    return nullptr;
  }
  // Without blocking, in case the name has become a FIFO since: the open
  // then returns at once, and the check of what was opened refuses it. A
  // regular file does not heed the flag, so it may stay.
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (!is_regular_file(fd)) {
    close(fd);
    errno = 0;
    return nullptr;
  }
  return file_of(fd);
}

const char* file_kind(mode_t mode) {
  return S_ISREG(mode)    ? "a regular file"
         : S_ISDIR(mode)  ? "a directory"
         : S_ISLNK(mode)  ? "a symbolic link"
         : S_ISFIFO(mode) ? "a FIFO"
         : S_ISSOCK(mode) ? "a socket"
         : S_ISBLK(mode)  ? "a block device"
                          : "a character device";
}

std::string input_stream_problem(const char* name) {
  struct stat status;
  if (stat(name, &status) != 0) return strerror(errno);
  return stream_kind_problem(status.st_mode);
}

FILE* open_input_stream(const char* name, std::string& problem) {
  // Looked at before the open, so that a device is not even opened.
  struct stat status;
  if (stat(name, &status) != 0) {
    problem = strerror(errno);
    return nullptr;
  }
  problem = stream_kind_problem(status.st_mode);
  if (!problem.empty()) return nullptr;
  // A name that was a regular file is opened without blocking, in case it
  // has become a FIFO since: the check of what was opened then refuses it
  // rather than wait. A FIFO is opened as it is, to wait for its writer.
  const int flags = S_ISFIFO(status.st_mode) ? 0 : O_NONBLOCK;
  const int fd = open(name, O_RDONLY | O_NOCTTY | O_CLOEXEC | flags);
  if (fd < 0) {
    problem = strerror(errno);
    return nullptr;
  }
  struct stat opened;
  if (fstat(fd, &opened) != 0) {
    problem = strerror(errno);
  } else if (S_ISREG(status.st_mode) && S_ISFIFO(opened.st_mode)) {
    problem = std::string("it is ") + file_kind(opened.st_mode);
  } else {
    problem = stream_kind_problem(opened.st_mode);
  }
  if (!problem.empty()) {
    close(fd);
    return nullptr;
  }
  FILE* file = file_of(fd);
  if (file == nullptr) problem = strerror(errno);
  return file;
}
