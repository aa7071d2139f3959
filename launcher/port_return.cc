/*
 * Looks for a port to start on once a device has gone: the device itself first, then ports whose
 * paths were not in the earlier list.
 */
#include "launcher/port_return.h"

#include <stdio.h>

#include <algorithm>
#include <map>

#include "launcher/port_list.h"

void report_what_came_back(const std::string& device, const std::vector<std::string>& ports_before,
                           const std::string& device_root) {
  if (!port_state(device).empty()) {
    fprintf(stderr, "z88ie-serial: %s is back: start z88ie-serial again\n", device.c_str());
    return;
  }
  const std::map<std::string, std::string> by_id = stable_names(device_root);
  for (const std::string& port : port_paths(device_root)) {
    // Checked before port_state, which opens the port, so that ports known from before are left
    // alone. Paths are compared as text, so both lists need the root spelt alike.
    if (std::find(ports_before.begin(), ports_before.end(), port) != ports_before.end()) continue;
    if (port_state(port).empty()) continue;
    const auto stable = by_id.find(resolved(port));
    const std::string also = stable == by_id.end() ? "" : " (" + stable->second + ")";
    fprintf(stderr,
            "z88ie-serial: %s is not back, but %s%s has appeared: start z88ie-serial on it if it "
            "is the adapter\n",
            device.c_str(), port.c_str(), also.c_str());
  }
}
