#include "harness/descriptors.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "harness/linux_only.h"

namespace z88test {

std::vector<pid_t> children_of(pid_t pid) {
  const std::string task = proc_path(pid, "task");
  std::vector<pid_t> children;
  std::error_code ignored;
  for (const auto& thread : std::filesystem::directory_iterator(task, ignored)) {
    std::ifstream in(thread.path() / "children");
    for (pid_t child; in >> child;) children.push_back(child);
  }
  return children;
}

bool holds_descriptor_of(pid_t pid, const std::string& path) {
  const std::string fds = proc_path(pid, "fd");
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(fds, ignored)) {
    std::error_code unread;
    const std::string target = std::filesystem::read_symlink(entry.path(), unread).string();
    if (target == path || target == path + " (deleted)") return true;
  }
  return false;
}

namespace {

template <typename Predicate>
bool wait_until(Predicate done, int timeout_ms) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

bool wait_until_leads_to(pid_t pid, int fd, const std::string& path, int timeout_ms) {
  const std::string link = proc_path(pid, "fd/" + std::to_string(fd));
  return wait_until(
      [&] {
        std::error_code unread;
        return std::filesystem::read_symlink(link, unread) == path;
      },
      timeout_ms);
}

bool wait_until_released(pid_t pid, const std::string& path, int timeout_ms) {
  return wait_until([&] { return !holds_descriptor_of(pid, path); }, timeout_ms);
}

}  // namespace z88test
