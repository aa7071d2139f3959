#include "launcher/program_path.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string_view>

namespace {

constexpr const char* kProgramName = "z88ie";

bool runnable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

std::string beside_launcher() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string path(self, static_cast<size_t>(n));
  path.resize(path.rfind('/') + 1);
  return path + kProgramName;
}

std::string on_path() {
  const char* path = getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view directory = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    std::string candidate = directory.empty() ? std::string(".") : std::string(directory);
    candidate += '/';
    candidate += kProgramName;
    if (runnable(candidate)) return candidate;
  }
  return "";
}

}  // namespace

std::string find_program() {
  if (const char* chosen = getenv("Z88IE_PROGRAM"); chosen && *chosen) return chosen;
  std::string beside = beside_launcher();
  if (!beside.empty() && runnable(beside)) return beside;
  return on_path();
}
