#include "process/file_attributes.h"

#include <unistd.h>

void take_over_attributes(int fd, const struct stat& old) {
  // An owner the process may not give is left as it is; the group alone may
  // still be one of the user's. The owner goes first, since a change of
  // owner clears the set-id bits that the mode then sets again.
  if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Neither may be given: the new file stays the user's own.
  }
  fchmod(fd, old.st_mode & 07777);
}
