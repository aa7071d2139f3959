#include "process/line_access.h"

#include <errno.h>
#include <fcntl.h>

LineAccess line_access(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return errno == EBADF ? LineAccess::kClosed : LineAccess::kNeither;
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
