#ifndef Z88IE_TRANSFER_FAILURE_REASON_H_
#define Z88IE_TRANSFER_FAILURE_REASON_H_

#include <string>

/// Why opening or creating a host file failed, for an error's details: the
/// system's reason for the call that failed (`error`, an errno, as strerror
/// gives it), or, for 0, that the name holds no regular file (a FIFO, a
/// device or a socket, which the file layer refuses itself).
std::string file_failure_reason(int error);

/// The reason for a typed name longer than a prompt keeps.
std::string name_too_long_reason();

#endif  // Z88IE_TRANSFER_FAILURE_REASON_H_
