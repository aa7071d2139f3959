#ifndef Z88IE_TRANSFER_HOST_TEXT_H_
#define Z88IE_TRANSFER_HOST_TEXT_H_

#include <stdio.h>

/// Host text files. Every host file is opened in binary mode; these two
/// carry out the host's text convention on top of it: a line end is stored
/// as CR LF, and on reading every CR is dropped and a Ctrl-Z ends the file.

/// Writes `c` to a text file, a line end ('\n') as CR LF. Returns `c`, or EOF
/// when a byte cannot be written.
int host_text_put(int c, FILE* file);

/// The next character of a text file, CRs dropped, or -1 at its end: the end
/// of the file, a Ctrl-Z, or a read error. After a Ctrl-Z it stays at -1.
int host_text_get(FILE* file);

#endif  // Z88IE_TRANSFER_HOST_TEXT_H_
