#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/program_identity.h"

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#elif defined(__FreeBSD__)
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

std::string own_program_path() {
#if defined(__linux__)
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  return std::string(self, static_cast<size_t>(n));
#elif defined(__APPLE__)
  char self[PATH_MAX];
  uint32_t size = sizeof self;
  if (_NSGetExecutablePath(self, &size) != 0) return "";
  // The path as started, which may hold links and dots: resolved, as
  // Linux gives it.
  char* real = realpath(self, nullptr);
  if (real == nullptr) return self;
  std::string path = real;
  free(real);
  return path;
#elif defined(__FreeBSD__)
  const int name[] = {CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
  char self[PATH_MAX];
  size_t size = sizeof self;
  if (sysctl(name, 4, self, &size, nullptr, 0) != 0 || size == 0) return "";
  return self;
#else
  return "";
#endif
}

const char* own_program_name() {
#if defined(__linux__)
  return program_invocation_short_name;
#else
  const char* name = getprogname();
  return name != nullptr ? name : "";
#endif
}
