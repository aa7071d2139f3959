#include "z88batch/host_path.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

std::string host_path_parts(std::string_view z88_name, std::vector<std::string>& parts) {
  parts.clear();
  if (z88_name.starts_with(':')) z88_name.remove_prefix(1);
  if (z88_name.starts_with('/')) return "it is an absolute name";
  for (;;) {
    const size_t slash = z88_name.find('/');
    const std::string_view part = z88_name.substr(0, slash);
    if (part.empty()) return "it has an empty part";
    if (part == "." || part == "..") return "it has a part \"" + std::string(part) + "\"";
    parts.emplace_back(part);
    if (slash == std::string_view::npos) return {};
    z88_name.remove_prefix(slash + 1);
  }
}

int open_folder_in(int parent, const std::string& name) {
  return openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int open_folders(int top, const std::vector<std::string>& folders, std::string& failed,
                 std::string& problem) {
  int current = top;
  failed.clear();
  for (const std::string& folder : folders) {
    failed += (failed.empty() ? "" : "/") + folder;
    if (mkdirat(current, folder.c_str(), 0777) != 0 && errno != EEXIST) {
      problem = strerror(errno);
    } else if (const int next = open_folder_in(current, folder); next >= 0) {
      if (current != top) close(current);
      current = next;
      continue;
    } else if (struct stat st; fstatat(current, folder.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                               S_ISLNK(st.st_mode)) {
      problem = "is a symbolic link, which is not followed";
    } else if (errno == ENOTDIR || errno == ELOOP) {
      problem = "exists and is not a folder";
    } else {
      problem = strerror(errno);
    }
    if (current != top) close(current);
    return -1;
  }
  return current;
}

int open_existing_folders(int top, const std::vector<std::string>& folders, std::string& failed,
                          std::string& problem) {
  int current = fcntl(top, F_DUPFD_CLOEXEC, 0);
  failed.clear();
  if (current < 0) problem = strerror(errno);
  for (size_t i = 0; current >= 0 && i < folders.size(); ++i) {
    failed += (failed.empty() ? "" : "/") + folders[i];
    const int next = open_folder_in(current, folders[i]);
    if (next < 0) {
      struct stat st;
      const int open_errno = errno;
      problem =
          fstatat(current, folders[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
              ? "it is a symbolic link"
              : strerror(open_errno);
    }
    close(current);
    current = next;
  }
  return current;
}
