#ifndef Z88IE_PROCESS_FILE_ATTRIBUTES_H_
#define Z88IE_PROCESS_FILE_ATTRIBUTES_H_

#include <sys/stat.h>

/// Gives the file `fd` the owner, where the process may set it, and the
/// permission bits of the file it replaces, whose status is `old`: a file
/// written beside another and renamed over it takes the old one's place
/// whole. Every program that replaces files this way uses it.
void take_over_attributes(int fd, const struct stat& old);

#endif  // Z88IE_PROCESS_FILE_ATTRIBUTES_H_
