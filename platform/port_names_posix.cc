#include <fstream>

#include "platform/port_names.h"

namespace {

#if defined(__APPLE__)
constexpr PortKind kKinds[] = {{"cu.usbserial-", false, false}, {"cu.usbmodem", false, false}};
#elif defined(__FreeBSD__)
constexpr PortKind kKinds[] = {{"cuaU", true, false}, {"cuau", true, true}};
#else
constexpr PortKind kKinds[] = {
    {"ttyUSB", true, false}, {"ttyACM", true, false}, {"ttyS", true, true}};
#endif

}  // namespace

std::span<const PortKind> serial_port_kinds() { return kKinds; }

const char* stable_names_folder() {
#if defined(__linux__)
  return "serial/by-id";
#else
  return nullptr;
#endif
}

bool system_says_no_uart(const std::string& root, const std::string& name) {
#if defined(__linux__)
  // The kernel shows every built-in port it knows, with or without a UART;
  // sysfs tells which have none (type 0) without opening them, which also
  // works for a user who may not open them. The sysfs is the device root's
  // sibling: /sys beside /dev.
  const size_t slash = root.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "." : root.substr(0, slash);
  std::ifstream type(parent + "/sys/class/tty/" + name + "/type");
  int value = -1;
  return type >> value && value == 0;
#else
  // Opening the port tells instead.
  (void)root;
  (void)name;
  return false;
#endif
}

std::string join_group_command(const std::string& group) {
#if defined(__FreeBSD__)
  return "sudo pw groupmod " + group + " -m $USER";
#elif defined(__APPLE__)
  return "sudo dseditgroup -o edit -a $USER -t user " + group;
#else
  return "sudo adduser $USER " + group;
#endif
}
