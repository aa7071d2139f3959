#ifndef Z88IE_TESTS_HARNESS_POSIX_FOR_TESTS_WIN32_H_
#define Z88IE_TESTS_HARNESS_POSIX_FOR_TESTS_WIN32_H_

/// The POSIX calls the tests make of their own that Windows' C library
/// lacks, beyond those the product's file layer has (platform/
/// windows_posix.h): the Windows build of the tests includes this before
/// every file, so that a test's code stays the same on every system.

#if defined(_WIN32)

#pragma GCC system_header

/// A pipe of the C library, both ends in binary mode, as a POSIX pipe is.
int pipe(int ends[2]);

/// Makes a new folder of `pattern`, its last six characters ("XXXXXX")
/// replaced; `pattern` then names it. Null, with errno set, when none could
/// be made.
char* mkdtemp(char* pattern);

#endif  // _WIN32

#endif  // Z88IE_TESTS_HARNESS_POSIX_FOR_TESTS_WIN32_H_
