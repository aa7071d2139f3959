#ifndef Z88IE_TRANSFER_BATCH_FILE_FAULT_H_
#define Z88IE_TRANSFER_BATCH_FILE_FAULT_H_

#include <stdio.h>

#include <string>

/// Reads the open batch file `file` to its end as the strict reading of a
/// batch does (StreamCheck: its escapes, files cut short, the ESC Z that
/// ends it) and puts it back at its start, so that a send can look before
/// it sends. Returns an empty text for a whole batch; otherwise its first
/// fault in words for an error's details ("in \":RAM.0/A\" at byte 15: the
/// file is cut short by ESC N", "no batch file: ...").
std::string batch_file_fault(FILE* file);

#endif  // Z88IE_TRANSFER_BATCH_FILE_FAULT_H_
