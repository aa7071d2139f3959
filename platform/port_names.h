#ifndef Z88IE_PLATFORM_PORT_NAMES_H_
#define Z88IE_PLATFORM_PORT_NAMES_H_

#include <span>
#include <string>

/// How the system names its serial ports under /dev, and what it says of
/// them without their being opened.

/// A kind of serial port's node name.
struct PortKind {
  const char* prefix;  ///< what every such name begins with
  bool numbered;       ///< followed by a number alone (ttyUSB0), or by a name of its own
  bool may_be_empty;   ///< a built-in port the kernel shows with or without a UART behind it
};

/// The systems whose port names are known. Each one's names are kept on
/// every system, so that the tests can try them all where they run.
enum class PortSystem { kLinux, kMacOS, kFreeBSD };

/// The system built for.
constexpr PortSystem kThisSystem =
#if defined(__APPLE__)
    PortSystem::kMacOS;
#elif defined(__FreeBSD__)
    PortSystem::kFreeBSD;
#else
    PortSystem::kLinux;
#endif

/// The kinds, in the order a list shows them: on Linux ttyUSB, ttyACM and
/// ttyS; on macOS cu.usbserial-* and cu.usbmodem* (the cu. node, which
/// does not wait for carrier as tty. does), and the names the vendors'
/// own drivers give (cu.SLAB_USBtoUART*, cu.wchusbserial*); on FreeBSD
/// cuaU (USB) and cuau.
std::span<const PortKind> serial_port_kinds(PortSystem system = kThisSystem);

/// The folder under the device root whose links name each adapter for
/// good (Linux's serial/by-id), or null where the system keeps none and
/// the device's name is all it tells.
const char* stable_names_folder(PortSystem system = kThisSystem);

/// Whether the system says, without opening it, that the port `name` under
/// `device_root` has no UART behind it (Linux's sysfs beside /dev: type 0).
bool system_says_no_uart(const std::string& device_root, const std::string& name);

/// The command that adds the user to `group`, for a permission message.
std::string join_group_command(const std::string& group, PortSystem system = kThisSystem);

#endif  // Z88IE_PLATFORM_PORT_NAMES_H_
