#include <fstream>

#include "platform/port_names.h"

namespace {

constexpr PortKind kLinuxKinds[] = {
    {"ttyUSB", true, false}, {"ttyACM", true, false}, {"ttyS", true, true}};
// Apple's own drivers name FTDI, Prolific, CP210x and CH34x adapters
// usbserial-, CDC ones usbmodem; Silicon Labs' and WCH's drivers, which
// older systems need, name theirs their own way.
constexpr PortKind kMacKinds[] = {{"cu.usbserial-", false, false},
                                  {"cu.usbmodem", false, false},
                                  {"cu.SLAB_USBtoUART", false, false},
                                  {"cu.wchusbserial", false, false}};
// cuaU0.init and cuaU0.lock beside each port hold its settings: not ports.
constexpr PortKind kFreeBSDKinds[] = {{"cuaU", true, false}, {"cuau", true, true}};

}  // namespace

std::span<const PortKind> serial_port_kinds(PortSystem system) {
  switch (system) {
    case PortSystem::kMacOS:
      return kMacKinds;
    case PortSystem::kFreeBSD:
      return kFreeBSDKinds;
    case PortSystem::kLinux:
      break;
  }
  return kLinuxKinds;
}

const char* stable_names_folder(PortSystem system) {
  return system == PortSystem::kLinux ? "serial/by-id" : nullptr;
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

std::string join_group_command(const std::string& group, PortSystem system) {
  switch (system) {
    case PortSystem::kFreeBSD:
      return "sudo pw groupmod " + group + " -m $USER";
    case PortSystem::kMacOS:
      return "sudo dseditgroup -o edit -a $USER -t user " + group;
    case PortSystem::kLinux:
      break;
  }
  return "sudo adduser $USER " + group;
}
