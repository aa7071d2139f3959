#ifndef Z88IE_TESTS_HARNESS_USERS_DIRECTORY_H_
#define Z88IE_TESTS_HARNESS_USERS_DIRECTORY_H_

#include <string>

#include "harness/temp_directory.h"

namespace z88test {

/// A directory of a user's, for a program run as that user (see
/// SessionOptions::user): a fresh one, owned by effective_user(user), inside
/// a scratch directory that user may pass through. Given back its write
/// permission at the end, so that it can be removed whatever a test did.
class UsersDirectory {
 public:
  explicit UsersDirectory(int user);
  ~UsersDirectory();
  UsersDirectory(const UsersDirectory&) = delete;
  UsersDirectory& operator=(const UsersDirectory&) = delete;
  const std::string& directory() const { return directory_; }
  std::string path(const std::string& name) const { return directory_ + "/" + name; }
  /// Gives `path` to the user; a failure fails the test.
  void give(const std::string& path) const;

 private:
  TempDirectory scratch_;
  std::string directory_;
  int user_;
};

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_USERS_DIRECTORY_H_
