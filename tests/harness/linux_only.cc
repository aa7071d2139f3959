#include "harness/linux_only.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#if defined(__linux__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#endif

namespace z88test {

namespace {

// The test that last said it needs Linux; compared by identity, so that a
// later test does not inherit it.
const testing::TestInfo* declared_by = nullptr;

const testing::TestInfo* running_test() {
  return testing::UnitTest::GetInstance()->current_test_info();
}

}  // namespace

bool declare_needs_linux() {
  declared_by = running_test();
#if defined(__linux__)
  return true;
#else
  return false;
#endif
}

void require_linux(std::string_view what) {
  const testing::TestInfo* test = running_test();
#if defined(__linux__)
  if (test != nullptr && test != declared_by) {
    ADD_FAILURE() << "the test uses Linux's " << what
                  << " without saying so: begin it with Z88_NEEDS_LINUX(\"" << what << "\")";
  }
#else
  (void)test;
  throw std::logic_error("Linux's " + std::string(what) +
                         " is used by a test that does not say it needs Linux");
#endif
}

std::string proc_path(std::string_view rest) {
  require_linux("/proc");
  return "/proc/" + std::string(rest);
}

std::string proc_path(pid_t pid, std::string_view rest) {
  return proc_path(std::to_string(pid) + "/" + std::string(rest));
}

const char* full_device() {
  require_linux("/dev/full");
  return "/dev/full";
}

ReadOnlyFileSystem::ReadOnlyFileSystem() {
  require_linux("tmpfs mounts");
#if defined(__linux__)
  mounted_ =
      mount("z88ie-test", directory().c_str(), "tmpfs", MS_RDONLY, "size=64k,mode=0755") == 0;
#endif
}

ReadOnlyFileSystem::~ReadOnlyFileSystem() {
#if defined(__linux__)
  // Detached, as the program may still have its folder there.
  if (mounted_) umount2(directory().c_str(), MNT_DETACH);
#endif
}

bool ReadOnlyFileSystem::make_writable() const {
#if defined(__linux__)
  return mount(nullptr, directory().c_str(), nullptr, MS_REMOUNT, "size=64k") == 0;
#else
  return false;
#endif
}

AppendOnly::AppendOnly(const std::string& path) {
  require_linux("FS_IOC_SETFLAGS");
#if defined(__linux__)
  fd_ = open(path.c_str(), O_RDONLY);
  int flags = 0;
  if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
  flags |= FS_APPEND_FL;
  set_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
#else
  (void)path;
#endif
}

AppendOnly::~AppendOnly() {
#if defined(__linux__)
  int flags = 0;
  if (set_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
    flags &= ~FS_APPEND_FL;
    ioctl(fd_, FS_IOC_SETFLAGS, &flags);
  }
#endif
  if (fd_ >= 0) close(fd_);
}

}  // namespace z88test
