#ifndef Z88IE_TESTS_HARNESS_POSIX_ONLY_H_
#define Z88IE_TESTS_HARNESS_POSIX_ONLY_H_

#include <gtest/gtest.h>

namespace z88test {

// What a POSIX system shows a test and Windows does not: a file's
// permission bits beyond "read-only", a file's name gone the moment it is
// removed while still open. A test that looks at such a thing begins with
// Z88_NEEDS_POSIX("permission bits") (or whatever it needs), which skips it
// on Windows with that reason, so that the rest of its file runs there.
#if defined(_WIN32)
constexpr bool kPosixSystem = false;
#else
constexpr bool kPosixSystem = true;
#endif

}  // namespace z88test

/// Skips the running test, with the reason, on Windows; `what` names what
/// it needs.
#define Z88_NEEDS_POSIX(what)    \
  if (::z88test::kPosixSystem) { \
  } else                         \
    GTEST_SKIP() << "needs POSIX's " << (what)

#endif  // Z88IE_TESTS_HARNESS_POSIX_ONLY_H_
