#ifndef Z88IE_PLATFORM_PSEUDO_TERMINAL_H_
#define Z88IE_PLATFORM_PSEUDO_TERMINAL_H_

#include <string>

/// Opens a new pseudo-terminal (openpty: from <pty.h> on Linux, <util.h>
/// on macOS, <libutil.h> on FreeBSD): its controlling side in `controller`,
/// the terminal side in `terminal`, whose path goes to `terminal_name`
/// unless that is null. Returns false with errno set when there is none to
/// be had.
bool open_pseudo_terminal(int* controller, int* terminal, std::string* terminal_name = nullptr);

#endif  // Z88IE_PLATFORM_PSEUDO_TERMINAL_H_
