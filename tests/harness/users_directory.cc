#include "harness/users_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "harness/child_process.h"

namespace z88test {

UsersDirectory::UsersDirectory(int user) : user_(effective_user(user)) {
  // The scratch directory is the tests' own; the user must pass through it.
  chmod(scratch_.directory().c_str(), 0755);
  directory_ = scratch_.path("work");
  std::filesystem::create_directory(directory_);
  give(directory_);
}

UsersDirectory::~UsersDirectory() { chmod(directory_.c_str(), 0755); }

void UsersDirectory::give(const std::string& path) const {
  if (chown(path.c_str(), user_, user_) != 0) ADD_FAILURE() << "cannot give " << path;
}

}  // namespace z88test
