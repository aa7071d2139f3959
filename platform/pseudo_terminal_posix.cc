#include "platform/pseudo_terminal.h"

#if defined(__linux__)
#include <pty.h>
#elif defined(__APPLE__)
#if __has_include(<util.h>)
#include <util.h>
#else
// A toolchain that carries only part of the SDK's headers (the cross-build's)
// still links libSystem, which has it.
#include <sys/ioctl.h>
#include <termios.h>
extern "C" int openpty(int*, int*, char*, struct termios*, struct winsize*);
#endif
#else
#include <libutil.h>
#include <sys/types.h>
#endif
#include <limits.h>

bool open_pseudo_terminal(int* controller, int* terminal, std::string* terminal_name) {
  char name[PATH_MAX];
  if (openpty(controller, terminal, name, nullptr, nullptr) != 0) return false;
  if (terminal_name != nullptr) *terminal_name = name;
  return true;
}
