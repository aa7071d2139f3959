#ifndef Z88IE_TRANSFER_INPUT_FILE_H_
#define Z88IE_TRANSFER_INPUT_FILE_H_

#include <stdio.h>

/// Opens a host file to read in binary mode. Only a regular file counts: a
/// directory opens on this system but reads as nothing, which would pass for
/// an empty file, and a FIFO, a device or a socket could hold the program in
/// the open or in the reading, or never end (/dev/zero); all of them count as
/// a file that cannot be opened. The open itself never blocks. Returns
/// nullptr on failure, with errno telling why: the failed call's, EISDIR for
/// a directory, 0 for another file that is not a regular one.
FILE* open_input_file(const char* name);

#endif  // Z88IE_TRANSFER_INPUT_FILE_H_
