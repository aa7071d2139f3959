#ifndef Z88IE_PLATFORM_PROGRAM_IDENTITY_H_
#define Z88IE_PLATFORM_PROGRAM_IDENTITY_H_

#include <string>

/// The full path of the program file this process runs (Linux's
/// /proc/self/exe, macOS's _NSGetExecutablePath, FreeBSD's sysctl
/// KERN_PROC_PATHNAME), or empty when the system does not tell.
std::string own_program_path();

/// The name the program was started by, without its folder, as its
/// messages begin with it (glibc's program_invocation_short_name, the
/// BSDs' getprogname).
const char* own_program_name();

#endif  // Z88IE_PLATFORM_PROGRAM_IDENTITY_H_
