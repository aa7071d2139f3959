#ifndef Z88IE_TESTS_HARNESS_TEMP_DIRECTORY_H_
#define Z88IE_TESTS_HARNESS_TEMP_DIRECTORY_H_

#include <string>

namespace z88test {

/// A fresh temporary directory, removed with everything in it.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::string& directory() const { return directory_; }
  /// The path of `name` in the directory.
  std::string path(const std::string& name) const { return directory_ + "/" + name; }

 private:
  std::string directory_;
};

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_TEMP_DIRECTORY_H_
