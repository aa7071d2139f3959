#ifndef Z88IE_TRANSFER_RECEIVED_FILE_H_
#define Z88IE_TRANSFER_RECEIVED_FILE_H_

#include <stdio.h>

/// Opens `name` in the current directory for a file received from the Z88,
/// empty and in binary mode, or returns null. The name comes from the line,
/// so it is checked with names_a_creatable_file, and the file made is the
/// name itself: a symbolic link of that name is removed and never written
/// through, and a regular file of that name is replaced without a question.
FILE* create_received_file(const char* name);

#endif  // Z88IE_TRANSFER_RECEIVED_FILE_H_
