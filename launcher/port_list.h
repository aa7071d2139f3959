#ifndef Z88IE_LAUNCHER_PORT_LIST_H_
#define Z88IE_LAUNCHER_PORT_LIST_H_

#include <string>

/// Writes one line for each serial port under `device_root` (normally
/// /dev): its path, whether it is free, and its stable name under
/// serial/by-id/ where it has one; or one line saying there is none.
/// USB adapters (ttyUSB, ttyACM) and built-in ports (ttyS) are listed;
/// nodes with no UART behind them are left out. Returns the exit status.
int list_ports(const std::string& device_root);

/// Where the ports are looked for: /dev, unless the tests put a tree of
/// their own in its place.
std::string device_root();

#endif  // Z88IE_LAUNCHER_PORT_LIST_H_
