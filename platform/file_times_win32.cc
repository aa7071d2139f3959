#include "platform/file_times.h"

timespec modification_time(const struct stat& info) { return info.st_mtim; }
