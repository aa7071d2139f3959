#ifndef Z88IE_TRANSFER_INPUT_FILE_H_
#define Z88IE_TRANSFER_INPUT_FILE_H_

#include <stdio.h>
#include <sys/types.h>

#include <string>

/// Opens a host file to read in binary mode. Only a regular file counts: a
/// directory opens on this system but reads as nothing, which would pass for
/// an empty file, and a FIFO, a device or a socket could hold the program in
/// the open or in the reading, or never end (/dev/zero); all of them count as
/// a file that cannot be opened. The open itself never blocks. Returns
/// nullptr on failure, with errno telling why: the failed call's, EISDIR for
/// a directory, 0 for another file that is not a regular one.
FILE* open_input_file(const char* name);

/// What a file of the kind in `mode` (a stat's st_mode) is, in words: "a
/// FIFO", "a character device", "a symbolic link", ...
const char* file_kind(mode_t mode);

/// Why `name` cannot be read as a stream that ends, or an empty text when it
/// can: a regular file or a FIFO (as the shell's <(command) gives one, whose
/// writer ends it). A directory gets the system's EISDIR text; a device
/// (/dev/zero never ends), a socket and the like are named by their kind
/// ("it is a character device"); a name that cannot be looked at gets the
/// system's reason.
std::string input_stream_problem(const char* name);

/// Opens `name` to read in binary mode if input_stream_problem takes it,
/// and checks what was opened again, so that a name replaced by a device
/// meanwhile is refused too. A FIFO's open waits for its writer, as any
/// reader of one does. Returns nullptr with `problem` set on failure.
FILE* open_input_stream(const char* name, std::string& problem);

#endif  // Z88IE_TRANSFER_INPUT_FILE_H_
