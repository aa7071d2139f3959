#ifndef Z88IE_TRANSFER_OUTPUT_FILE_H_
#define Z88IE_TRANSFER_OUTPUT_FILE_H_

#include <stdio.h>

/// The host file a transfer writes: the received file (keys A and C), the
/// batch capture (F) and z88print.prn (E), one at a time. A failed transfer
/// never destroys a file the user already had:
/// - when nothing has the name, the file is made under the name itself, so
///   whatever arrives is kept there however the transfer ends;
/// - when a file has it, the data go to a new file beside it, which takes
///   the name (keeping the old file's mode, and its owner where the process
///   may give it) only when the transfer has completed and every byte is
///   stored. Otherwise the old file stays as it was and the new one goes,
///   also when a signal ends the program meanwhile;
/// - a symbolic link of the name is replaced the same way, never followed.

/// Opens `name` for writing in binary mode, or returns null: a directory,
/// FIFO, device or socket of that name, a file the process may not write,
/// or no file that can be made in that directory. Nothing opened blocks.
/// On failure errno tells why: the failed call's, EISDIR for a directory,
/// 0 for a FIFO, device or socket.
FILE* open_output_file(const char* name);

/// Closes the file open_output_file gave. `completed`: the transfer reached
/// its end with every write so far succeeding. Returns false when the data
/// could not all be stored (the flush or the close failed) or the finished
/// file could not take the name, as a failed fclose would; errno is then
/// that of the first call that failed.
bool close_output_file(bool completed);

/// Closes the file open_output_file gave and removes what it made: the
/// file under the name, or the new one beside an old file, which stays. For
/// a transfer the user left before anything came.
void discard_output_file();

#endif  // Z88IE_TRANSFER_OUTPUT_FILE_H_
