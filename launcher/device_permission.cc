#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "launcher/device.h"
#include "platform/port_names.h"

const char kPermissionDenied[] = "permission denied";

namespace {

constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;
constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;
constexpr mode_t kOthersReadWrite = S_IROTH | S_IWOTH;

bool allows(mode_t mode, mode_t read_write) { return (mode & read_write) == read_write; }

// The node's kind and permissions as ls shows them: crw-rw----.
std::string mode_text(mode_t mode) {
  char kind = '-';
  if (S_ISCHR(mode)) kind = 'c';
  if (S_ISBLK(mode)) kind = 'b';
  if (S_ISDIR(mode)) kind = 'd';
  if (S_ISFIFO(mode)) kind = 'p';
  if (S_ISSOCK(mode)) kind = 's';
  if (S_ISLNK(mode)) kind = 'l';
  std::string text(1, kind);
  const char* const letters = "rwxrwxrwx";
  for (int bit = 0; bit < 9; ++bit) text += (mode & (0400 >> bit)) ? letters[bit] : '-';
  return text;
}

std::string user_name(uid_t user) {
  const passwd* entry = getpwuid(user);
  return entry != nullptr ? entry->pw_name : std::to_string(user);
}

std::string group_name(gid_t group) {
  const struct group* entry = getgrgid(group);
  return entry != nullptr ? entry->gr_name : std::to_string(group);
}

// Whether this process has `group` among its groups now: a group joined
// after logging in counts only from the next login.
bool in_group(gid_t group) {
  if (getegid() == group) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = getgroups(count, groups.data());
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<size_t>(i)] == group) return true;
  }
  return false;
}

}  // namespace

std::string permission_problem(const std::string& path) {
  const std::string denied = std::string(kPermissionDenied) + ": ";
  struct stat node;
  if (stat(path.c_str(), &node) != 0) return kPermissionDenied;
  const mode_t mode = node.st_mode;
  const bool owner = geteuid() == node.st_uid;
  // Only where the group may read and write the port does joining it help;
  // an owner is held to the owner's permissions alone.
  if (!owner && allows(mode, kGroupReadWrite) && !in_group(node.st_gid)) {
    const std::string group = group_name(node.st_gid);
    return denied + kDeviceMark + " belongs to the group " + group + ": add your user to it (" +
           join_group_command(group) + "), then log in again";
  }
  if (!allows(mode, kGroupReadWrite) && !allows(mode, kOthersReadWrite)) {
    // Root may open any node; otherwise its owner, if the mode lets it.
    const std::string who = allows(mode, kOwnerReadWrite) ? user_name(node.st_uid) : user_name(0);
    if (!owner || who != user_name(node.st_uid)) {
      return denied + "only " + who + " may open " + kDeviceMark + " (" + mode_text(mode) + ")";
    }
  }
  // Nothing in the mode explains it (an access list, a security module):
  // what the node says of itself, for whoever looks into it.
  return denied + kDeviceMark + " is " + mode_text(mode) + ", owner " + user_name(node.st_uid) +
         ", group " + group_name(node.st_gid);
}
