#ifndef Z88IE_PLATFORM_FILE_TIMES_H_
#define Z88IE_PLATFORM_FILE_TIMES_H_

#include <sys/stat.h>
#include <time.h>

/// When the file `info` describes was last changed, to the nanosecond
/// (st_mtim; st_mtimespec on macOS).
timespec modification_time(const struct stat& info);

#endif  // Z88IE_PLATFORM_FILE_TIMES_H_
