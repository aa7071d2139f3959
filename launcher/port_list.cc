#include "launcher/port_list.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "launcher/device.h"

namespace {

// The kinds of port listed, in the order they are listed.
constexpr const char* kKinds[] = {"ttyUSB", "ttyACM", "ttyS"};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

struct Port {
  int kind;
  long number;
  std::string name;
  bool operator<(const Port& other) const {
    return kind != other.kind ? kind < other.kind : number < other.number;
  }
};

// A port's name is its kind and a number: ttyUSB0, ttyS12.
bool read_port_name(const std::string& name, Port* port) {
  for (int kind = 0; kind < kKindCount; ++kind) {
    const std::string prefix = kKinds[kind];
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
      return false;
    }
    *port = {kind, atol(digits.c_str()), name};
    return true;
  }
  return false;
}

std::vector<std::string> entries_of(const std::string& directory) {
  std::vector<std::string> names;
  DIR* folder = opendir(directory.c_str());
  if (folder == nullptr) return names;
  while (dirent* entry = readdir(folder)) names.push_back(entry->d_name);
  closedir(folder);
  return names;
}

}  // namespace

std::string resolved(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string result = real;
  free(real);
  return result;
}

std::map<std::string, std::string> stable_names(const std::string& root) {
  std::map<std::string, std::string> names;
  const std::string directory = root + "/serial/by-id";
  for (const std::string& entry : entries_of(directory)) {
    if (entry == "." || entry == "..") continue;
    const std::string target = resolved(directory + "/" + entry);
    if (!target.empty()) names.emplace(target, directory + "/" + entry);
  }
  return names;
}

namespace {

// The kernel shows every built-in port it knows, with or without a UART;
// sysfs tells which have none (type 0) without opening them, which also
// works for a user who may not open them. The sysfs is the device root's
// sibling: /sys beside /dev.
bool sysfs_says_no_uart(const std::string& root, const std::string& name) {
  const size_t slash = root.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "." : root.substr(0, slash);
  std::ifstream type(parent + "/sys/class/tty/" + name + "/type");
  int value = -1;
  return type >> value && value == 0;
}

bool begins_with(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// The ports named under `root`, in the order they are listed.
std::vector<Port> ports_under(const std::string& root) {
  std::vector<Port> ports;
  for (const std::string& entry : entries_of(root)) {
    Port port;
    if (read_port_name(entry, &port)) ports.push_back(port);
  }
  std::sort(ports.begin(), ports.end());
  return ports;
}

}  // namespace

std::string port_state(const std::string& path) {
  std::string reason;
  const int fd = open_device(path, &reason);
  if (fd < 0) {
    if (reason == kNoSuchDevice || begins_with(reason, kNotATerminal) || reason == kNoSerialPort) {
      return "";
    }
    if (begins_with(reason, kPermissionDenied)) {
      return "no permission" + with_device_named(reason.substr(strlen(kPermissionDenied)), "it");
    }
    return with_device_named(reason, "it");
  }
  const bool busy = held_by_another(fd);
  close(fd);
  return busy ? kDeviceBusy : "free";
}

std::vector<std::string> port_paths(const std::string& root) {
  std::vector<std::string> paths;
  for (const Port& port : ports_under(root)) paths.push_back(root + "/" + port.name);
  return paths;
}

std::string device_root() {
  const char* root = getenv("Z88IE_SERIAL_TEST_DEVICE_ROOT");
  return root != nullptr && *root != '\0' ? root : "/dev";
}

int list_ports(const std::string& root) {
  const std::vector<Port> ports = ports_under(root);
  const std::map<std::string, std::string> by_id = stable_names(root);
  struct Line {
    std::string path, state, stable_name;
  };
  std::vector<Line> lines;
  size_t width = 0;
  for (const Port& port : ports) {
    if (kKinds[port.kind] == std::string("ttyS") && sysfs_says_no_uart(root, port.name)) continue;
    const std::string path = root + "/" + port.name;
    const std::string state = port_state(path);
    if (state.empty()) continue;
    const auto stable = by_id.find(resolved(path));
    lines.push_back({path, state, stable == by_id.end() ? "" : stable->second});
    width = std::max(width, path.size());
  }
  if (lines.empty()) printf("no serial ports found under %s\n", root.c_str());
  for (const Line& line : lines) {
    std::string text = line.path + std::string(width - line.path.size(), ' ') + "  " + line.state;
    if (!line.stable_name.empty()) text += "  " + line.stable_name;
    puts(text.c_str());
  }
  return 0;
}
