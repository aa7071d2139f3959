#ifndef Z88IE_TRANSFER_INPUT_FILE_H_
#define Z88IE_TRANSFER_INPUT_FILE_H_

#include <stdio.h>

/// Opens a host file to read in binary mode. A directory opens on this
/// system but reads as nothing, which would pass for an empty file, so it
/// counts as a file that cannot be opened. Returns nullptr on failure.
FILE* open_input_file(const char* name);

#endif  // Z88IE_TRANSFER_INPUT_FILE_H_
