#ifndef Z88IE_LAUNCHER_PORT_LIST_H_
#define Z88IE_LAUNCHER_PORT_LIST_H_

#include <map>
#include <string>
#include <vector>

#include "platform/port_names.h"

/// Writes one line for each serial port under `device_root` (normally
/// /dev): its path, whether it is free, and its stable name under
/// serial/by-id/ where it has one; or one line saying there is none.
/// USB adapters and built-in ports are listed, as the system names them
/// (see serial_port_kinds); nodes with no UART behind them are left out. Returns the exit status.
int list_ports(const std::string& device_root);

/// The paths of the nodes under `device_root` named as `system` names its
/// serial ports (ttyUSB0, ttyACM1, ttyS0 on Linux), in list_ports' order,
/// none of them opened: whether a UART is behind each is not looked at.
std::vector<std::string> port_paths(const std::string& device_root,
                                    PortSystem system = kThisSystem);

/// Whether the serial port `path` is free, busy or closed to the user, and
/// why, as list_ports says it; empty when nothing usable is behind the name
/// (no node, no terminal, no UART). The port is opened to see.
std::string port_state(const std::string& path);

/// The stable names under `device_root`/serial/by-id/, by the resolved path
/// of the device each one leads to.
std::map<std::string, std::string> stable_names(const std::string& device_root);

/// `path` with every link resolved, or empty when it leads nowhere.
std::string resolved(const std::string& path);

/// Where the ports are looked for: /dev, unless the tests put a tree of
/// their own in its place.
std::string device_root();

#endif  // Z88IE_LAUNCHER_PORT_LIST_H_
