#ifndef Z88IE_LAUNCHER_PORT_RETURN_H_
#define Z88IE_LAUNCHER_PORT_RETURN_H_

#include <string>
#include <vector>

/// After `device` went away and the program has ended: says on standard
/// error what there is to start on now. The device itself when it is back
/// ("DEVICE is back: start z88ie-serial again"); else each serial port under
/// `device_root` that was not among `ports_before` (port_paths of the same
/// root, taken before), with its stable name under serial/by-id/ where it has
/// one, as an adapter plugged in again may come back under another name
/// ("DEVICE is not back, but PORT (STABLE) has appeared: start z88ie-serial
/// on it if it is the adapter").
/// Says nothing when neither is there.
void report_what_came_back(const std::string& device, const std::vector<std::string>& ports_before,
                           const std::string& device_root);

#endif  // Z88IE_LAUNCHER_PORT_RETURN_H_
