#include "harness/not_a_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace z88test {

const char* name_of(NotAFile kind) {
  switch (kind) {
    case NotAFile::kFifo:
      return "Fifo";
    case NotAFile::kSocket:
      return "Socket";
    case NotAFile::kDirectory:
      break;
  }
  return "Directory";
}

void make_not_a_file(NotAFile kind, const std::string& path) {
  switch (kind) {
    case NotAFile::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
      return;
    case NotAFile::kDirectory:
      ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
      return;
    case NotAFile::kSocket:
      break;
  }
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path) << path;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  ASSERT_TRUE(bound) << path;
}

}  // namespace z88test
