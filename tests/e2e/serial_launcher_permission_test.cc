// Who may open the port: a scratch device node standing in for a serial
// port, with each owner, group and mode, opened and listed by z88ie-serial
// running as another user, with and without the node's group. The remedy
// named must be the one that works for that node. The node is a copy of
// /dev/tty, the terminal the launcher runs on (a copy of a pseudo-terminal's
// own node is refused by its driver): one it may take as a line, and that
// z88ie's stand-in, /bin/true, leaves alone.

#include <errno.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::Session;
using z88test::SessionOptions;

// The launcher's user, and the groups a node here belongs to.
constexpr int kUser = z88test::kUnprivilegedUser;
constexpr const char* kPortGroup = "dialout";
constexpr const char* kOtherGroup = "uucp";

gid_t group_id(const std::string& name) {
  const struct group* entry = getgrnam(name.c_str());
  if (entry == nullptr) throw std::runtime_error("no group " + name);
  return entry->gr_gid;
}

std::string user_name(uid_t user) {
  const passwd* entry = getpwuid(user);
  if (entry == nullptr) throw std::runtime_error("no user " + std::to_string(user));
  return entry->pw_name;
}

struct PermissionCase {
  const char* name;
  uid_t owner;
  const char* group;
  mode_t mode;
  // Whether the launcher's user has the node's group.
  bool in_group;
  // What the launcher says, "@" standing for the node and "%" for the
  // daemon user's name; empty when it may open the node.
  std::string refusal;
  // The node's state in the listing, with the same stand-ins.
  std::string listed;
};

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class PortPermission : public testing::TestWithParam<PermissionCase> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make device nodes and change users";
    if (getgrnam(kPortGroup) == nullptr || getgrnam(kOtherGroup) == nullptr) {
      GTEST_SKIP() << "needs the groups " << kPortGroup << " and " << kOtherGroup;
    }
    struct stat terminal;
    ASSERT_EQ(stat("/dev/tty", &terminal), 0);
    chmod(scratch_.directory().c_str(), 0755);
    std::filesystem::create_directories(devices_);
    chmod(devices_.c_str(), 0755);
    const PermissionCase& c = GetParam();
    ASSERT_EQ(mknod(node_.c_str(), S_IFCHR | 0600, terminal.st_rdev), 0) << strerror(errno);
    ASSERT_EQ(chown(node_.c_str(), c.owner, group_id(c.group)), 0);
    ASSERT_EQ(chmod(node_.c_str(), c.mode), 0);
  }
  // The launcher with `arguments`, as the user, with the node's group or none.
  SessionOptions as_user(std::vector<std::string> arguments) const {
    const PermissionCase& c = GetParam();
    SessionOptions options;
    options.program = "/usr/bin/setpriv";
    options.with_line = false;
    options.directory = scratch_.directory();
    options.arguments = {"--reuid=" + std::to_string(kUser), "--regid=" + std::to_string(kUser),
                         c.in_group ? "--groups=" + std::to_string(group_id(c.group))
                                    : std::string("--clear-groups"),
                         z88test::program_for_user(Z88IE_SERIAL_PROGRAM, kUser)};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = {"Z88IE_PROGRAM=/bin/true", "Z88IE_SERIAL_TEST_DEVICE_ROOT=" + devices_};
    return options;
  }

  std::string expand(std::string text) const {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"@", node_},
                                      std::pair<std::string, std::string>{"%", user_name(1)}}) {
      for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), value);
        at += value.size();
      }
    }
    return text;
  }

  z88test::TempDirectory scratch_;
  const std::string devices_ = scratch_.path("dev");
  const std::string node_ = devices_ + "/ttyUSB0";
};

TEST_P(PortPermission, TheLauncherNamesTheRemedyThatWorks) {
  const PermissionCase& c = GetParam();
  Session launcher(as_user({node_}));
  if (c.refusal.empty()) {
    EXPECT_EQ(launcher.wait_exit(), 0) << launcher.output();
    EXPECT_EQ(launcher.output(), "");
  } else {
    EXPECT_EQ(launcher.wait_exit(), 1) << launcher.output();
    EXPECT_EQ(launcher.output(), expand("z88ie-serial: " + c.refusal + "\n"));
  }
}

TEST_P(PortPermission, TheListingGivesTheSameReason) {
  Session launcher(as_user({"--list"}));
  EXPECT_EQ(launcher.wait_exit(), 0) << launcher.output();
  EXPECT_EQ(launcher.output(), expand("@  " + GetParam().listed + "\n"));
}

const std::string kJoin =
    "belongs to the group dialout: add your user to it (sudo adduser $USER dialout), then log in "
    "again";

INSTANTIATE_TEST_SUITE_P(
    Nodes, PortPermission,
    testing::Values(
        // As udev makes a USB adapter's port: the group is the remedy.
        PermissionCase{"GroupMayOpen", 0, kPortGroup, 0660, false, "permission denied: @ " + kJoin,
                       "no permission: it " + kJoin},
        PermissionCase{"AnotherGroupMayOpen", 0, kOtherGroup, 0660, false,
                       "permission denied: @ belongs to the group uucp: add your user to it "
                       "(sudo adduser $USER uucp), then log in again",
                       "no permission: it belongs to the group uucp: add your user to it (sudo "
                       "adduser $USER uucp), then log in again"},
        PermissionCase{"InTheGroup", 0, kPortGroup, 0660, true, "", "free"},
        PermissionCase{"OpenToAll", 0, kPortGroup, 0666, false, "", "free"},
        // Where no group may, joining one does not help.
        PermissionCase{"OnlyRoot", 0, "root", 0600, false,
                       "permission denied: only root may open @ (crw-------)",
                       "no permission: only root may open it (crw-------)"},
        PermissionCase{"OnlyItsOwner", 1, kPortGroup, 0600, true,
                       "permission denied: only % may open @ (crw-------)",
                       "no permission: only % may open it (crw-------)"},
        PermissionCase{"GroupMayOnlyRead", 0, kPortGroup, 0640, true,
                       "permission denied: only root may open @ (crw-r-----)",
                       "no permission: only root may open it (crw-r-----)"},
        PermissionCase{"NoOne", 0, kPortGroup, 0000, false,
                       "permission denied: only root may open @ (c---------)",
                       "no permission: only root may open it (c---------)"},
        // The owner is held to the owner's bits: the group's do not count.
        PermissionCase{"OwnerWithoutRights", kUser, kPortGroup, 0060, false,
                       "permission denied: @ is c---rw----, owner nobody, group dialout",
                       "no permission: it is c---rw----, owner nobody, group dialout"}),
    [](const testing::TestParamInfo<PermissionCase>& case_info) { return case_info.param.name; });

}  // namespace
