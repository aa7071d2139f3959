// Replacing a file on Windows: the new file is made in the old one's
// folder however the path names it, so that the rename that puts it in
// place stays on one volume; and when Windows refuses that rename (another
// program holds the old file open), the old file stays as it was and the
// new one goes.
#include <errno.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>

#include "harness/files.h"
#include "harness/temp_directory.h"
#include "process/file_beside.h"

namespace {

using z88test::files_in;
using z88test::read_file;
using z88test::write_file;

// How many hidden new files `folder` holds.
size_t new_files_in(const std::string& folder) {
  size_t count = 0;
  for (const auto& [name, data] : files_in(folder)) count += name.starts_with(".test-");
  return count;
}

struct PathForm {
  const char* title;
  char separator;
};

void PrintTo(const PathForm& form, std::ostream* os) { *os << form.title; }

class FileBesideOnWindows : public testing::TestWithParam<PathForm> {
 protected:
  FileBesideOnWindows() {
    std::filesystem::create_directories(directory_.path("folder"));
    write_file(directory_.path("folder/letter"), "old");
  }
  // The old file's path, its folders parted as the case has it.
  std::string target() const {
    std::string path = directory_.path("folder/letter");
    for (char& c : path) {
      if (c == '/' || c == '\\') c = GetParam().separator;
    }
    return path;
  }
  std::string folder() const { return directory_.path("folder"); }

  z88test::TempDirectory directory_;
};

TEST_P(FileBesideOnWindows, MakesTheNewFileInTheOldOnesFolder) {
  FileBeside beside;
  ASSERT_TRUE(beside.create(target(), ".test-")) << strerror(errno);
  EXPECT_EQ(new_files_in(folder()), 1u);
  ASSERT_NE(beside.stream(), nullptr);
  fputs("new", beside.stream());
  ASSERT_EQ(beside.put_in_place(), FileBeside::Placed::kPlaced) << strerror(errno);
  EXPECT_EQ(files_in(folder()), (std::map<std::string, std::string>{{"letter", "new"}}));
}

// As a word processor holds the document it has open: others may read and
// write it, but not delete or rename it, nor so replace it.
TEST_P(FileBesideOnWindows, KeepsTheOldFileThatAnotherProgramHoldsOpen) {
  const HANDLE held = CreateFileW(std::filesystem::path(target()).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
  FileBeside beside;
  ASSERT_TRUE(beside.create(target(), ".test-")) << strerror(errno);
  ASSERT_NE(beside.stream(), nullptr);
  fputs("new", beside.stream());
  errno = 0;
  EXPECT_EQ(beside.put_in_place(), FileBeside::Placed::kNotPlaced);
  EXPECT_EQ(errno, EACCES);
  CloseHandle(held);
  EXPECT_EQ(files_in(folder()), (std::map<std::string, std::string>{{"letter", "old"}}));
}

INSTANTIATE_TEST_SUITE_P(Paths, FileBesideOnWindows,
                         testing::Values(PathForm{"Slashes", '/'}, PathForm{"Backslashes", '\\'}),
                         [](const testing::TestParamInfo<PathForm>& case_info) {
                           return case_info.param.title;
                         });

}  // namespace
