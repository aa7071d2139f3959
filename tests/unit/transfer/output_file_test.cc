// Output files as objects: several open at once, each replacing its own
// file, and the new files of those not finished removed by what a signal's
// end runs.
#include "transfer/output_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "harness/files.h"
#include "harness/posix_only.h"
#include "harness/temp_directory.h"
#include "process/file_beside.h"

namespace {

std::set<std::string> entries(const std::string& directory) {
  std::set<std::string> names;
  DIR* dir = opendir(directory.c_str());
  for (dirent* entry = readdir(dir); entry != nullptr; entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
  return names;
}

class OutputFiles : public testing::Test {
 protected:
  OutputFiles() {
    z88test::write_file(path("first"), "old first");
    z88test::write_file(path("second"), "old second");
    chmod(path("second").c_str(), 0640);
  }
  std::string path(const char* name) const { return directory_.path(name); }

  z88test::TempDirectory directory_;
};

TEST_F(OutputFiles, TwoOpenAtOnceEachReplaceOnlyTheirOwnFile) {
  OutputFile first;
  OutputFile second;
  FILE* a = first.open(path("first").c_str());
  FILE* b = second.open(path("second").c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  fputs("new first", a);
  fputs("new second", b);
  // Both new files stand beside the old ones while they are written.
  EXPECT_EQ(entries(directory_.directory()).size(), 4u);
  EXPECT_TRUE(second.close(true));
  EXPECT_TRUE(first.close(false));
  EXPECT_EQ(z88test::read_file(path("first")), "old first");
  EXPECT_EQ(z88test::read_file(path("second")), "new second");
  EXPECT_EQ(entries(directory_.directory()), (std::set<std::string>{"first", "second"}));
}

TEST_F(OutputFiles, TheNewFileTakesTheOldOnesPermissionBits) {
  Z88_NEEDS_POSIX("permission bits");
  OutputFile second;
  FILE* b = second.open(path("second").c_str());
  ASSERT_NE(b, nullptr);
  fputs("new second", b);
  EXPECT_TRUE(second.close(true));
  struct stat status;
  ASSERT_EQ(stat(path("second").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(OutputFiles, TheEndOfTheProgramRemovesEveryNewFileNotInPlace) {
  // Windows may keep the name of a file removed while open until no one
  // has it open (as the end of the program closes it): wine does, and so
  // did Windows before 10.
  Z88_NEEDS_POSIX("names gone at once from files removed while open");
  FileBeside kept;
  ASSERT_TRUE(kept.create(path("kept"), ".test-"));
  ASSERT_EQ(kept.put_in_place(), FileBeside::Placed::kPlaced);
  OutputFile first;
  OutputFile second;
  ASSERT_NE(first.open(path("first").c_str()), nullptr);
  ASSERT_NE(second.open(path("second").c_str()), nullptr);
  remove_files_beside();
  EXPECT_EQ(entries(directory_.directory()), (std::set<std::string>{"first", "kept", "second"}));
  EXPECT_EQ(z88test::read_file(path("first")), "old first");
  EXPECT_EQ(z88test::read_file(path("second")), "old second");
}

}  // namespace
