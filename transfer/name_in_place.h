#ifndef Z88IE_TRANSFER_NAME_IN_PLACE_H_
#define Z88IE_TRANSFER_NAME_IN_PLACE_H_

#include <fcntl.h>
#include <sys/stat.h>

/// What a host file about to be written finds under its name. A transfer
/// that replaces a file writes a new one beside it and renames it into
/// place (process/file_beside.h), so these checks stand where opening the old file would have
/// stood: what that open would refuse, the replacement refuses too.

/// What stands under the name.
enum class NameInPlace {
  kNothing,      ///< the name is free
  kLink,         ///< a symbolic link: it is replaced, never written through
  kFile,         ///< a regular file the process may write
  kUnwritable,   ///< a file the process may not write, or a file or link
                 ///< a sticky directory keeps it from replacing: refused
  kNotAFile,     ///< a directory, FIFO, device or socket: refused
  kUnreachable,  ///< the name cannot be looked up (no such directory...): refused
};

/// Looks at `name` (relative to the open folder `directory`, or to the
/// working directory) without following a link; fills `status` for a file.
/// For a name refused, errno tells why (see OutputFile::open).
NameInPlace look_at_name(const char* name, struct stat* status, int directory = AT_FDCWD);

/// Whether a file may be written under a name holding `found`.
inline bool may_write_over(NameInPlace found) {
  return found == NameInPlace::kNothing || found == NameInPlace::kLink ||
         found == NameInPlace::kFile;
}

#endif  // Z88IE_TRANSFER_NAME_IN_PLACE_H_
