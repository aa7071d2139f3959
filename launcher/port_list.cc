/*
 * Finds serial ports by the names of the nodes in a device directory and learns which are usable
 * by opening them. Names are first matched against the system's table of port kinds and sorted,
 * with nothing opened; the listing then opens the ports that remain and drops those whose state
 * comes back empty. Stable names are joined on by resolved path, so both sides of that lookup must
 * go through the same resolving.
 */
#include "launcher/port_list.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "launcher/device.h"
#include "platform/port_names.h"

namespace {

// Sorts by kind, then by number, so that ttyS2 comes before ttyS12, which plain text order would
// reverse. The name decides between equal numbers, as among ports of an unnumbered kind, which all
// carry 0.
struct Port {
  size_t kind;
  long number;
  std::string name;
  bool operator<(const Port& other) const {
    if (kind != other.kind) return kind < other.kind;
    return number != other.number ? number < other.number : name < other.name;
  }
};

// A port's name is its kind and a number (ttyUSB0, ttyS12, cuaU0) or its
// kind and a name of its own (cu.usbserial-A50285BI).
// A name of its own may be the prefix alone (cu.SLAB_USBtoUART, the first
// such adapter); a number may not be left out.
bool read_port_name(const std::string& name, std::span<const PortKind> kinds, Port* port) {
  for (size_t kind = 0; kind < kinds.size(); ++kind) {
    const std::string prefix = kinds[kind].prefix;
    if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (!kinds[kind].numbered) {
      *port = {kind, 0, name};
      return true;
    }
    // The first kind whose prefix matches decides: a numbered one with a bad rest is refused
    // without trying later kinds. At most nine digits keep atol in range even where a long has 32
    // bits (999999999 is below 2147483647).
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos ||
        rest.size() > 9) {
      return false;
    }
    *port = {kind, atol(rest.c_str()), name};
    return true;
  }
  return false;
}

// A directory that cannot be opened gives an empty list, not an error. The entries come in no set
// order, with "." and ".." among them.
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
  if (stable_names_folder() == nullptr) return names;
  const std::string directory = root + "/" + stable_names_folder();
  for (const std::string& entry : entries_of(directory)) {
    if (entry == "." || entry == "..") continue;
    const std::string target = resolved(directory + "/" + entry);
    // When two links lead to the same device, emplace keeps the first one read; links that lead
    // nowhere are left out.
    if (!target.empty()) names.emplace(target, directory + "/" + entry);
  }
  return names;
}

namespace {

bool begins_with(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// The ports named under `root` as `system` names them, in the order they
// are listed.
std::vector<Port> ports_under(const std::string& root, PortSystem system = kThisSystem) {
  std::vector<Port> ports;
  for (const std::string& entry : entries_of(root)) {
    Port port;
    if (read_port_name(entry, serial_port_kinds(system), &port)) ports.push_back(port);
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
  // Asked before the close, while the descriptor is still open.
  const bool busy = held_by_another(fd);
  close(fd);
  return busy ? kDeviceBusy : "free";
}

std::vector<std::string> port_paths(const std::string& root, PortSystem system) {
  std::vector<std::string> paths;
  for (const Port& port : ports_under(root, system)) paths.push_back(root + "/" + port.name);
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
    // The kind is an index into the table the name was read with, so both must be for the same
    // system. Asking here spares such a port being opened.
    if (serial_port_kinds()[port.kind].may_be_empty && system_says_no_uart(root, port.name)) {
      continue;
    }
    const std::string path = root + "/" + port.name;
    const std::string state = port_state(path);
    if (state.empty()) continue;
    const auto stable = by_id.find(resolved(path));
    lines.push_back({path, state, stable == by_id.end() ? "" : stable->second});
    // Only ports that are kept widen the column, so printing waits for the last of them:
    // /dev/ttyS0 (10) beside /dev/ttyUSB0 (12) gets two spaces of padding, then the two that
    // separate.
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
