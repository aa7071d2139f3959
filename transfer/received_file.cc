#include "transfer/received_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "transfer/received_name.h"

FILE* create_received_file(const char* name) {
  if (!names_a_creatable_file(name)) return nullptr;
  struct stat st;
  if (lstat(name, &st) == 0 && S_ISLNK(st.st_mode) && unlink(name) != 0) return nullptr;
  // O_NOFOLLOW keeps a link made after the check from being followed: the
  // open fails instead. O_NONBLOCK keeps a FIFO of the name with no reader
  // from holding the receive; a regular file does not heed it.
  const int fd =
      open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  const int flags = fcntl(fd, F_GETFL);
  FILE* file =
      flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "wb") : nullptr;
  if (!file) close(fd);
  return file;
}
