#include "launcher/program_path.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/program_identity.h"

namespace {

constexpr const char* kProgramName = "z88ie";

// A file that may be run; a shell's search passes over a directory.
bool runnable(const std::string& path) {
  struct stat node;
  return stat(path.c_str(), &node) == 0 && S_ISREG(node.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string beside_launcher() {
  std::string path = own_program_path();
  if (path.empty()) return "";
  path.resize(path.rfind('/') + 1);
  return path + kProgramName;
}

// The first runnable `name` in the PATH's folders, an empty entry standing
// for the current one.
std::string on_path(const std::string& name) {
  const char* path = getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    size_t colon = rest.find(':');
    std::string_view directory = rest.substr(0, colon);
    std::string candidate = directory.empty() ? std::string(".") : std::string(directory);
    candidate += '/';
    candidate += name;
    if (runnable(candidate)) return candidate;
    if (colon == std::string_view::npos) return "";
    rest = rest.substr(colon + 1);
  }
}

}  // namespace

std::string find_program(std::string* not_found_subject, std::string* not_found_reason) {
  if (const char* chosen = getenv("Z88IE_PROGRAM"); chosen && *chosen) {
    const std::string name = chosen;
    if (name.find('/') != std::string::npos) return name;
    const std::string found = on_path(name);
    if (found.empty()) {
      *not_found_subject = name;
      *not_found_reason = "not found on the PATH (named in Z88IE_PROGRAM)";
    }
    return found;
  }
  std::string beside = beside_launcher();
  if (!beside.empty() && runnable(beside)) return beside;
  const std::string found = on_path(kProgramName);
  if (found.empty()) {
    *not_found_subject = kProgramName;
    *not_found_reason = "not found beside z88ie-serial nor on the PATH";
  }
  return found;
}
