#ifndef Z88IE_PLATFORM_WRITE_STREAM_H_
#define Z88IE_PLATFORM_WRITE_STREAM_H_

#include <stdio.h>
#include <sys/types.h>

/// Writes `size` bytes at `data` for the stream whose cookie is `cookie`;
/// returns how many were taken, or -1.
using StreamWriter = ssize_t (*)(void* cookie, const char* data, size_t size);

/// A stdio stream, opened for writing, whose bytes go to `writer` with
/// `cookie` (fopencookie in glibc, funopen on the BSDs). Null if it cannot
/// be made.
FILE* open_stream_over(void* cookie, StreamWriter writer);

/// A descriptor on a new open file description of what `fd` is open on,
/// opened with `flags`, so that a flag set on it (O_NONBLOCK) is not shared
/// with whoever else holds `fd`: through /proc/self/fd on Linux, by its name
/// for a terminal elsewhere. -1 when it cannot be opened anew.
int reopen_descriptor(int fd, int flags);

/// Sends to the socket `fd` without blocking and without SIGPIPE, as
/// send() with MSG_DONTWAIT and MSG_NOSIGNAL where the system has them.
ssize_t send_without_blocking(int fd, const char* data, size_t size);

#endif  // Z88IE_PLATFORM_WRITE_STREAM_H_
