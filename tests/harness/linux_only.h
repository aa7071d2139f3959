#ifndef Z88IE_TESTS_HARNESS_LINUX_ONLY_H_
#define Z88IE_TESTS_HARNESS_LINUX_ONLY_H_

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "harness/temp_directory.h"

namespace z88test {

// What only Linux shows a test: /proc/PID/... (what a process has read, the
// call it is blocked in, what it holds open, its state), /dev/full, a tmpfs
// mounted read-only, a file's attribute flags. A test that uses any of them
// begins with Z88_NEEDS_LINUX("/proc") (or whatever it needs), which skips it
// on other systems with that reason, so that the rest of the suite runs
// there as it is. The helpers below refuse to serve a test that has not
// said so, on Linux too: a test that forgets fails here, not first on a Mac.

/// Records that the running test needs Linux; whether this is Linux.
bool declare_needs_linux();

/// Fails the running test that uses `what` without having said that it
/// needs Linux (on Linux), or throws (elsewhere, where it cannot work).
void require_linux(std::string_view what);

/// "/proc/" followed by `rest` (such as "self/fd"), for a test that needs it.
std::string proc_path(std::string_view rest);
/// "/proc/PID/" followed by `rest` (such as "fd/3").
std::string proc_path(pid_t pid, std::string_view rest);

/// A device whose every write fails with ENOSPC: Linux's /dev/full.
const char* full_device();

/// A tmpfs mounted read-only on a fresh temporary folder for its lifetime,
/// where the tests may mount one (as root, on Linux).
class ReadOnlyFileSystem {
 public:
  ReadOnlyFileSystem();
  ~ReadOnlyFileSystem();
  ReadOnlyFileSystem(const ReadOnlyFileSystem&) = delete;
  ReadOnlyFileSystem& operator=(const ReadOnlyFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& directory() const { return scratch_.directory(); }
  /// Mounts it writable again; says whether that worked.
  bool make_writable() const;

 private:
  TempDirectory scratch_;
  bool mounted_ = false;
};

/// Marks a file append-only (chattr +a, by FS_IOC_SETFLAGS) for its
/// lifetime, where the file system and the user allow it, so that it can be
/// removed afterwards.
class AppendOnly {
 public:
  explicit AppendOnly(const std::string& path);
  ~AppendOnly();
  AppendOnly(const AppendOnly&) = delete;
  AppendOnly& operator=(const AppendOnly&) = delete;
  bool set() const { return set_; }

 private:
  int fd_ = -1;
  bool set_ = false;
};

}  // namespace z88test

/// Skips the running test, with the reason, anywhere but on Linux; `what`
/// names what it needs ("/proc", "/dev/full", "tmpfs mounts").
#define Z88_NEEDS_LINUX(what)             \
  if (::z88test::declare_needs_linux()) { \
  } else                                  \
    GTEST_SKIP() << "needs Linux's " << (what)

#endif  // Z88IE_TESTS_HARNESS_LINUX_ONLY_H_
