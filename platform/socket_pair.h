#ifndef Z88IE_PLATFORM_SOCKET_PAIR_H_
#define Z88IE_PLATFORM_SOCKET_PAIR_H_

/// Two connected local stream sockets in `ends`, both closed on exec
/// (SOCK_CLOEXEC where the system has it, else set on each at once).
/// Returns false with errno set.
bool open_socket_pair(int ends[2]);

#endif  // Z88IE_PLATFORM_SOCKET_PAIR_H_
