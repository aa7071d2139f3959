#ifndef Z88IE_TRANSFER_RECEIVED_FILE_H_
#define Z88IE_TRANSFER_RECEIVED_FILE_H_

#include <stdio.h>

#include "transfer/output_file.h"

/// Opens `name` in the current directory for a file received from the Z88,
/// in binary mode, as `output`, or returns null. The name comes from the
/// line, so it is checked with names_a_creatable_file; the file is then
/// written as OutputFile says (close it with `output.close`): a regular file
/// of that name is replaced without a question, but only by a file that
/// arrived whole, and a symbolic link of that name is replaced, never
/// written through. On failure errno tells why, as OutputFile::open sets
/// it, or EINVAL for a name no file can have.
FILE* create_received_file(OutputFile& output, const char* name);

#endif  // Z88IE_TRANSFER_RECEIVED_FILE_H_
