#include "process/line_access.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

LineAccess line_access(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return errno == EBADF ? LineAccess::kClosed : LineAccess::kNeither;
  if (is_null_device(fd)) return LineAccess::kClosed;
#ifdef O_PATH
  if (flags & O_PATH) return LineAccess::kNeither;
#endif
  switch (flags & O_ACCMODE) {
    case O_RDONLY:
      return LineAccess::kReadOnly;
    case O_WRONLY:
      return LineAccess::kWriteOnly;
    case O_RDWR:
      return LineAccess::kReadWrite;
  }
  return LineAccess::kNeither;
}

bool is_null_device(int fd) {
  struct stat line;
  struct stat null_device;
  return fstat(fd, &line) == 0 && S_ISCHR(line.st_mode) && stat("/dev/null", &null_device) == 0 &&
         line.st_rdev == null_device.st_rdev;
}
