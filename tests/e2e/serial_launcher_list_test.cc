// z88ie-serial --list on a scratch tree standing in for /dev, with
// pseudo-terminals as the ports, named as the kernel and udev name them.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "platform/pseudo_terminal.h"

namespace {

using z88test::Session;
using z88test::SessionOptions;

class PortList : public testing::Test {
 protected:
  PortList() { std::filesystem::create_directories(devices_); }
  ~PortList() override {
    for (int fd : open_) close(fd);
  }

  // A port: `name` under the device root, a pseudo-terminal behind it.
  std::string add_port(const std::string& name) {
    int master, slave;
    if (!open_pseudo_terminal(&master, &slave)) ADD_FAILURE() << "no pseudo-terminal";
    open_.push_back(master);
    open_.push_back(slave);
    link(ttyname(slave), name);
    return ttyname(slave);
  }
  void link(const std::string& target, const std::string& name) {
    std::filesystem::create_directories(std::filesystem::path(device(name)).parent_path());
    std::filesystem::create_symlink(target, device(name));
  }
  std::string device(const std::string& name) const { return devices_ + "/" + name; }

  // The launcher's listing of the scratch tree.
  std::string listing(const std::string& option = "--list", int* status = nullptr) {
    SessionOptions options;
    options.program = Z88IE_SERIAL_PROGRAM;
    options.with_line = false;
    options.arguments = {option};
    options.environment = {"Z88IE_SERIAL_TEST_DEVICE_ROOT=" + devices_};
    Session launcher(options);
    const int exit_status = launcher.wait_exit();
    if (status != nullptr) *status = exit_status;
    EXPECT_EQ(exit_status, 0) << launcher.output();
    return launcher.output();
  }

  z88test::TempDirectory scratch_;
  const std::string devices_ = scratch_.path("dev");
  std::vector<int> open_;
};

TEST_F(PortList, ListsEachPortWithItsStableNameAndWhetherItIsFree) {
  Z88_NEEDS_LINUX("port names, serial/by-id and /proc");
  const char* const ftdi = "serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  const char* const arduino = "serial/by-id/usb-Arduino_LLC_Arduino_Leonardo-if00";
  add_port("ttyUSB0");
  link("../../ttyUSB0", ftdi);
  add_port("ttyACM0");
  link("../../ttyACM0", arduino);
  add_port("ttyS10");
  add_port("ttyS0");

  // A launcher running on a port holds it with the lock and the exclusive
  // mode; a terminal program may hold only the lock.
  SessionOptions running;
  running.program = Z88IE_SERIAL_PROGRAM;
  running.line_as_device = true;
  Session launcher(running);
  ASSERT_TRUE(launcher.wait_for_screen(z88test::kMainMenu)) << launcher.output();
  link(launcher.line_path(), "ttyUSB1");
  const std::string locked = add_port("ttyACM1");
  const int holder = open(locked.c_str(), O_RDWR | O_NOCTTY);
  open_.push_back(holder);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);

  // Left out: a built-in port the kernel knows has no UART, one whose open
  // says so (EIO), a node that is no terminal, an adapter unplugged since,
  // and names of other kinds.
  add_port("ttyS1");
  std::filesystem::create_directories(scratch_.path("sys/class/tty/ttyS1"));
  z88test::write_file(scratch_.path("sys/class/tty/ttyS1/type"), "0\n");
  std::filesystem::create_directories(scratch_.path("sys/class/tty/ttyS0"));
  z88test::write_file(scratch_.path("sys/class/tty/ttyS0/type"), "4\n");
  z88test::write_file(device("ttyS2"), "");
  link(devices_ + "/gone", "ttyUSB3");
  link("../../ttyUSB3", "serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00");
  int gone_master, no_port;
  ASSERT_TRUE(open_pseudo_terminal(&gone_master, &no_port));
  close(gone_master);
  open_.push_back(no_port);
  link(z88test::proc_path(getpid(), "fd/" + std::to_string(no_port)), "ttyS3");
  add_port("tty5");
  add_port("ttyUSB");
  add_port("ttyACM0x");

  const std::string busy = "busy (another program holds the port)";
  for (const char* option : {"--list", "-l"}) {
    EXPECT_EQ(listing(option), device("ttyUSB0") + "  free  " + device(ftdi) + "\n" +
                                   device("ttyUSB1") + "  " + busy + "\n" + device("ttyACM0") +
                                   "  free  " + device(arduino) + "\n" + device("ttyACM1") + "  " +
                                   busy + "\n" + device("ttyS0") + "    free\n" + device("ttyS10") +
                                   "   free\n")
        << option;
  }
  ASSERT_TRUE(launcher.wait_for_key_read());
  launcher.type("X");
  EXPECT_EQ(launcher.wait_exit(), 0);
}

TEST_F(PortList, APortNotOpenToTheUserIsListedWithTheHint) {
  Z88_NEEDS_LINUX("port names");
  if (geteuid() == 0) GTEST_SKIP() << "root opens any device";
  chmod(add_port("ttyUSB0").c_str(), 0);
  EXPECT_EQ(listing(), device("ttyUSB0") + "  no permission: only root may open it (c---------)\n");
}

TEST_F(PortList, NoPortsIsSaidAndIsNoFailure) {
  add_port("tty1");
  EXPECT_EQ(listing(), "no serial ports found under " + devices_ + "\n");
  std::filesystem::remove_all(devices_);
  EXPECT_EQ(listing(), "no serial ports found under " + devices_ + "\n");
}

}  // namespace
