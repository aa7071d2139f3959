#ifndef Z88IE_PLATFORM_POSIX_GAPS_H_
#define Z88IE_PLATFORM_POSIX_GAPS_H_

/// Apple's <fcntl.h> hides two of POSIX.1-2008's open flags when only
/// POSIX is asked for (_POSIX_C_SOURCE), as the build that holds the
/// product to POSIX does; this gives them back with Apple's own values.
/// The strict build includes it before every file; no file includes it.

#include <fcntl.h>

#if defined(__APPLE__)
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0x00000100
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0x00100000
#endif
#endif

#endif  // Z88IE_PLATFORM_POSIX_GAPS_H_
