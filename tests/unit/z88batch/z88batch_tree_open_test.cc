// create -C reads each file of the tree as it was walked: between the walk
// and the read, a file or a folder on its path may be swapped for a link
// to somewhere outside the folder packed (or for a FIFO), and the read must
// then refuse it, not follow it. The swap is made between the two calls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "harness/session.h"
#include "harness/temp_directory.h"
#include "z88batch/tree_files.h"

namespace {

using z88test::write_file;

struct Swap {
  const char* title;
  // What is put in place, given the tree's root and the folder outside it.
  std::function<void(const std::string& tree, const std::string& outside)> swap;
  std::string failed;   // the part of the path named, below the tree
  std::string problem;  // empty: read as it was walked
};

void PrintTo(const Swap& s, std::ostream* os) { *os << s.title; }

class Z88BatchTreeOpen : public testing::TestWithParam<Swap> {};

TEST_P(Z88BatchTreeOpen, ReadsOnlyWhatLiesInsideTheTree) {
  const Swap& s = GetParam();
  z88test::TempDirectory dir;
  const std::string tree = dir.path("d");
  const std::string outside = dir.path("outside");
  std::filesystem::create_directories(tree + "/RAM.0/A");
  std::filesystem::create_directories(outside + "/A");
  write_file(tree + "/RAM.0/A/F", "inside");
  write_file(outside + "/F", "secret");
  write_file(outside + "/A/F", "secret");

  const int top = open_packed_folder(tree);
  ASSERT_GE(top, 0);
  std::vector<NamedFile> files;
  ASSERT_TRUE(tree_files(top, tree, {}, dir.path("out.z88"), files));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, ":RAM.0/A/F");

  s.swap(tree, outside);
  std::string failed, problem;
  FILE* file = open_tree_file(top, files[0].parts, failed, problem);
  if (s.problem.empty()) {
    ASSERT_NE(file, nullptr) << problem;
    char data[16] = {};
    EXPECT_EQ(fread(data, 1, sizeof data, file), 6u);
    EXPECT_EQ(std::string(data), "inside");
    fclose(file);
  } else {
    EXPECT_EQ(file, nullptr);
    if (file) fclose(file);
    EXPECT_EQ(failed, s.failed);
    EXPECT_EQ(problem, s.problem);
  }
  close(top);
}

// Replaces `path` by a link to `target`.
void link_in_place(const std::string& path, const std::string& target) {
  std::filesystem::remove_all(path);
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, Z88BatchTreeOpen,
    testing::Values(Swap{"NoSwap", [](const std::string&, const std::string&) {}, "", ""},
                    Swap{"TheFileForALink",
                         [](const std::string& tree, const std::string& outside) {
                           link_in_place(tree + "/RAM.0/A/F", outside + "/F");
                         },
                         "RAM.0/A/F", "it is a symbolic link"},
                    Swap{"ItsFolderForALink",
                         [](const std::string& tree, const std::string& outside) {
                           link_in_place(tree + "/RAM.0/A", outside + "/A");
                         },
                         "RAM.0/A", "it is a symbolic link"},
                    Swap{"TheFirstFolderForALink",
                         [](const std::string& tree, const std::string& outside) {
                           link_in_place(tree + "/RAM.0", outside);
                         },
                         "RAM.0", "it is a symbolic link"},
                    // A FIFO would hold the read until a writer came.
                    Swap{"TheFileForAFifo",
                         [](const std::string& tree, const std::string&) {
                           std::filesystem::remove(tree + "/RAM.0/A/F");
                           ASSERT_EQ(mkfifo((tree + "/RAM.0/A/F").c_str(), 0600), 0);
                         },
                         "RAM.0/A/F", "it is a FIFO"},
                    Swap{"TheFileRemoved",
                         [](const std::string& tree, const std::string&) {
                           std::filesystem::remove(tree + "/RAM.0/A/F");
                         },
                         "RAM.0/A/F", "No such file or directory"}),
    [](const testing::TestParamInfo<Swap>& case_info) { return case_info.param.title; });

}  // namespace
