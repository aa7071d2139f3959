#ifndef Z88IE_TESTS_HARNESS_DESCRIPTORS_H_
#define Z88IE_TESTS_HARNESS_DESCRIPTORS_H_

#include <sys/types.h>

#include <string>
#include <vector>

namespace z88test {

// What a running program holds open, as Linux's /proc shows it: for tests
// that say Z88_NEEDS_LINUX("/proc") (harness/linux_only.h).

/// The processes `pid` has started and that have not ended: its children.
std::vector<pid_t> children_of(pid_t pid);

/// Whether process `pid` holds a descriptor that leads to `path` (a device
/// such as /dev/pts/3, or a file), there still or removed since (as the
/// node of a pseudo-terminal whose far end has closed is).
bool holds_descriptor_of(pid_t pid, const std::string& path);

/// Waits until descriptor `fd` of process `pid` leads to `path`, at most
/// `timeout_ms`; says whether it came to that.
bool wait_until_leads_to(pid_t pid, int fd, const std::string& path, int timeout_ms = 5000);

/// Waits until process `pid` holds no descriptor that leads to `path`, at
/// most `timeout_ms`; says whether it came to that.
bool wait_until_released(pid_t pid, const std::string& path, int timeout_ms = 5000);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_DESCRIPTORS_H_
