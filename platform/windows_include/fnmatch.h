#ifndef Z88IE_PLATFORM_WINDOWS_INCLUDE_FNMATCH_H_
#define Z88IE_PLATFORM_WINDOWS_INCLUDE_FNMATCH_H_

/// POSIX's fnmatch, which Windows lacks (platform/fnmatch_win32.cc): the
/// shell's wildcards '*', '?' and [...] ('!' or '^' first for the others,
/// ranges, [:class:]), '\' taking the next character as itself, matched
/// byte by byte. Only the flags 0 are taken.

#define FNM_NOMATCH 1

int fnmatch(const char* pattern, const char* name, int flags);

#endif  // Z88IE_PLATFORM_WINDOWS_INCLUDE_FNMATCH_H_
