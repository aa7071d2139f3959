#include "platform/port_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.h"
#include "harness/temp_directory.h"
#include "launcher/port_list.h"

namespace {

// One device folder holding the nodes each system makes, and what else lies
// there, so that each system's names are seen picked out of all the others:
// the tty. twins of macOS's cu. nodes (which wait for carrier), FreeBSD's
// .init and .lock nodes beside each port, a kind's prefix alone, consoles.
const char* const kNodes[] = {
    "ttyUSB0",
    "ttyUSB10",
    "ttyUSB2",
    "ttyUSB",
    "ttyACM0",
    "ttyS0",
    "ttyS1x",
    "tty0",
    "console",
    "cu.usbserial-A50285BI",
    "tty.usbserial-A50285BI",
    "cu.usbmodem14101",
    "tty.usbmodem14101",
    "cu.SLAB_USBtoUART",
    "cu.wchusbserial1410",
    "cu.Bluetooth-Incoming-Port",
    "cu.debug-console",
    "cuaU0",
    "cuaU0.init",
    "cuaU0.lock",
    "cuaU1",
    "cuau0",
    "cuau0.init",
    "ttyU0",
    "ttyu0",
};

struct SystemNames {
  const char* name;
  PortSystem system;
  std::vector<std::string> ports;  // in the order a list shows them
};

void PrintTo(const SystemNames& s, std::ostream* out) { *out << s.name; }

const SystemNames kSystems[] = {
    {"Linux", PortSystem::kLinux, {"ttyUSB0", "ttyUSB2", "ttyUSB10", "ttyACM0", "ttyS0"}},
    {"MacOS",
     PortSystem::kMacOS,
     {"cu.usbserial-A50285BI", "cu.usbmodem14101", "cu.SLAB_USBtoUART", "cu.wchusbserial1410"}},
    {"FreeBSD", PortSystem::kFreeBSD, {"cuaU0", "cuaU1", "cuau0"}},
};

class PortNames : public testing::TestWithParam<SystemNames> {};

TEST_P(PortNames, EachSystemsPortsArePickedOutOfAllTheNodes) {
  const SystemNames& s = GetParam();
  z88test::TempDirectory devices;
  for (const char* node : kNodes) z88test::write_file(devices.path(node), "");
  std::vector<std::string> expected;
  for (const std::string& port : s.ports) expected.push_back(devices.path(port));
  EXPECT_EQ(port_paths(devices.directory(), s.system), expected);
}

INSTANTIATE_TEST_SUITE_P(Systems, PortNames, testing::ValuesIn(kSystems),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
