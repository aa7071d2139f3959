// The POSIX file calls relative to an open folder, as the Windows file
// layer makes them of Windows' own: what keeps a path made from a folder
// and a name inside that folder, the errors the callers tell apart, names
// in UTF-8, and what a file's status says of it.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "harness/files.h"
#include "harness/temp_directory.h"

namespace {

using z88test::read_file;
using z88test::tree_below;
using z88test::write_file;

// A folder with a file and a subfolder, open as the file layer opens the
// folder it works in.
class OpenFolder : public testing::Test {
 protected:
  OpenFolder() {
    std::filesystem::create_directories(path("inside/sub"));
    write_file(path("inside/file"), "data");
    folder_ = open(path("inside").c_str(), O_RDONLY | O_DIRECTORY);
  }
  ~OpenFolder() override {
    if (folder_ >= 0) close(folder_);
  }
  std::string path(const std::string& name) const { return directory_.path(name); }
  std::set<std::string> names_in_folder() const {
    std::set<std::string> names;
    DIR* listing = fdopendir(dup(folder_));
    for (dirent* entry = readdir(listing); entry != nullptr; entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(listing);
    return names;
  }

  z88test::TempDirectory directory_;
  int folder_ = -1;
};

TEST_F(OpenFolder, OpensAsAFolder) {
  ASSERT_GE(folder_, 0) << strerror(errno);
  struct stat status;
  ASSERT_EQ(fstat(folder_, &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(names_in_folder(), (std::set<std::string>{"file", "sub"}));
}

// While a folder is open it can be neither renamed nor removed, nor so
// replaced by a link to elsewhere: a name joined to it stays inside it.
TEST_F(OpenFolder, CanBeNeitherRenamedNorRemovedWhileOpen) {
  const int sub = openat(folder_, "sub", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(sub, 0) << strerror(errno);
  std::error_code error;
  std::filesystem::rename(path("inside/sub"), path("inside/moved"), error);
  EXPECT_TRUE(error) << "renamed while open";
  EXPECT_FALSE(std::filesystem::remove(path("inside/sub"), error)) << "removed while open";
  EXPECT_TRUE(std::filesystem::is_directory(path("inside/sub")));
  close(sub);
  std::filesystem::rename(path("inside/sub"), path("inside/moved"), error);
  EXPECT_FALSE(error) << "still held once closed: " << error.message();
}

struct LeavingName {
  const char* title;
  std::string name;
};

void PrintTo(const LeavingName& c, std::ostream* os) { *os << c.title; }

class NameInOpenFolder : public OpenFolder, public testing::WithParamInterface<LeavingName> {};

// A name that would reach past the folder, into another folder or drive, or
// into a file's stream, is refused before Windows sees it, by every call.
TEST_P(NameInOpenFolder, ThatWouldLeaveItIsRefusedAndMakesNothing) {
  ASSERT_GE(folder_, 0);
  const std::map<std::string, std::string> before = tree_below(directory_.directory());
  const char* name = GetParam().name.c_str();
  errno = 0;
  EXPECT_EQ(openat(folder_, name, O_WRONLY | O_CREAT | O_EXCL, 0666), -1);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(mkdirat(folder_, name, 0777), -1);
  EXPECT_EQ(errno, EINVAL);
  struct stat status;
  errno = 0;
  EXPECT_EQ(fstatat(folder_, name, &status, AT_SYMLINK_NOFOLLOW), -1);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(renameat(folder_, "file", folder_, name), -1);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(unlinkat(folder_, name, 0), -1);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(tree_below(directory_.directory()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameInOpenFolder,
    testing::Values(LeavingName{"Parent", ".."}, LeavingName{"BesideTheFolder", "../file"},
                    LeavingName{"UpAndBackIn", "sub/../../inside/file"},
                    LeavingName{"Backslash", "sub\\..\\..\\file"}, LeavingName{"Drive", "C:\\file"},
                    LeavingName{"Stream", "file:hidden"}, LeavingName{"DataStream", "file::$DATA"},
                    LeavingName{"BrokenUtf8", "\xff\xfe.TXT"}),
    [](const testing::TestParamInfo<LeavingName>& case_info) { return case_info.param.title; });

struct OpenCase {
  const char* title;
  const char* name;
  int flags;
  int error;  ///< errno of the refusal
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.title; }

class OpenInFolder : public OpenFolder, public testing::WithParamInterface<OpenCase> {};

// The callers tell these apart: a name taken (another hidden name is
// drawn), nothing there, a folder where a file is wanted.
TEST_P(OpenInFolder, FailsWithTheErrorPosixGives) {
  ASSERT_GE(folder_, 0);
  errno = 0;
  const int fd = openat(folder_, GetParam().name, GetParam().flags, 0666);
  EXPECT_EQ(fd, -1);
  if (fd >= 0) close(fd);
  EXPECT_EQ(errno, GetParam().error) << strerror(errno);
  EXPECT_EQ(read_file(path("inside/file")), "data");
}

INSTANTIATE_TEST_SUITE_P(
    Opens, OpenInFolder,
    testing::Values(OpenCase{"TakenNameMadeAnew", "file", O_WRONLY | O_CREAT | O_EXCL, EEXIST},
                    OpenCase{"TakenFolderMadeAnew", "sub", O_WRONLY | O_CREAT | O_EXCL, EEXIST},
                    OpenCase{"FolderReadAsAFile", "sub", O_RDONLY, EISDIR},
                    OpenCase{"FolderWrittenAsAFile", "sub", O_WRONLY | O_TRUNC, EISDIR},
                    OpenCase{"FileOpenedAsAFolder", "file", O_RDONLY | O_DIRECTORY, ENOTDIR},
                    OpenCase{"Missing", "missing", O_RDONLY, ENOENT},
                    OpenCase{"MissingFolder", "missing", O_RDONLY | O_DIRECTORY, ENOENT},
                    OpenCase{"InAMissingFolder", "missing/new", O_WRONLY | O_CREAT, ENOENT}),
    [](const testing::TestParamInfo<OpenCase>& case_info) { return case_info.param.title; });

// Names are UTF-8 on the way in and out, and Windows' UTF-16 on disk: a
// file made under a name is listed, found and named by Windows as that name.
TEST_F(OpenFolder, NamesAreUtf8BothWays) {
  ASSERT_GE(folder_, 0);
  const std::string name = "K\xc3\xb6ln \xe2\x82\xac \xe4\xb8\xad.TXT";
  const int fd = openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  ASSERT_GE(fd, 0) << strerror(errno);
  EXPECT_EQ(write(fd, "abc", 3), 3);
  close(fd);
  EXPECT_EQ(names_in_folder(), (std::set<std::string>{"file", name, "sub"}));
  struct stat status;
  ASSERT_EQ(fstatat(folder_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_size, 3);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(path("inside")) /
                                      L"K\u00f6ln \u20ac \u4e2d.TXT"));
}

// Two names of one file compare equal, as st_dev and st_ino do on POSIX
// systems, whichever way the status is asked; another file does not.
TEST_F(OpenFolder, TwoNamesOfOneFileAreOneFile) {
  ASSERT_GE(folder_, 0);
  ASSERT_EQ(linkat(folder_, "file", folder_, "second name", 0), 0) << strerror(errno);
  write_file(path("inside/other"), "data");
  struct stat first, second, other, opened;
  ASSERT_EQ(fstatat(folder_, "file", &first, 0), 0);
  ASSERT_EQ(fstatat(folder_, "second name", &second, AT_SYMLINK_NOFOLLOW), 0);
  ASSERT_EQ(fstatat(folder_, "other", &other, 0), 0);
  const int fd = openat(folder_, "file", O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(fstat(fd, &opened), 0);
  close(fd);
  EXPECT_EQ(first.st_nlink, 2u);
  EXPECT_EQ(second.st_dev, first.st_dev);
  EXPECT_EQ(second.st_ino, first.st_ino);
  EXPECT_EQ(opened.st_dev, first.st_dev);
  EXPECT_EQ(opened.st_ino, first.st_ino);
  EXPECT_EQ(other.st_dev, first.st_dev);
  EXPECT_NE(other.st_ino, first.st_ino);
}

// A new file is put under a taken name only by a rename, which replaces
// it; a link onto it (the way in place that must not replace) is refused.
TEST_F(OpenFolder, ALinkLeavesATakenNameAndARenameReplacesIt) {
  ASSERT_GE(folder_, 0);
  write_file(path("inside/new"), "new data");
  errno = 0;
  EXPECT_EQ(linkat(folder_, "new", folder_, "file", 0), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(read_file(path("inside/file")), "data");
  ASSERT_EQ(renameat(folder_, "new", folder_, "file"), 0) << strerror(errno);
  EXPECT_EQ(read_file(path("inside/file")), "new data");
  EXPECT_EQ(names_in_folder(), (std::set<std::string>{"file", "sub"}));
}

// A file made without a write permission is read-only, which is all of a
// file's permission Windows keeps, and shows so to the callers, which then
// refuse to replace it.
TEST_F(OpenFolder, AFileMadeWithoutWritePermissionIsReadOnly) {
  ASSERT_GE(folder_, 0);
  const int fd = openat(folder_, "kept", O_WRONLY | O_CREAT | O_EXCL, 0444);
  ASSERT_GE(fd, 0) << strerror(errno);
  EXPECT_EQ(write(fd, "mine", 4), 4);
  close(fd);
  const std::filesystem::path kept = std::filesystem::path(path("inside")) / "kept";
  EXPECT_NE(GetFileAttributesW(kept.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  struct stat status;
  ASSERT_EQ(fstatat(folder_, "kept", &status, 0), 0);
  EXPECT_EQ(status.st_mode & 0222, 0u);
  struct stat writable;
  ASSERT_EQ(fstatat(folder_, "file", &writable, 0), 0);
  EXPECT_NE(writable.st_mode & 0200, 0u);
  errno = 0;
  EXPECT_EQ(faccessat(folder_, "kept", W_OK, AT_EACCESS), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(faccessat(folder_, "file", W_OK, AT_EACCESS), 0);
  EXPECT_EQ(read_file(path("inside/kept")), "mine");
  SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(OpenFolder, RemovesAnEmptyFolderAndNoOtherWithAT_REMOVEDIR) {
  ASSERT_GE(folder_, 0);
  write_file(path("inside/sub/in"), "x");
  errno = 0;
  EXPECT_EQ(unlinkat(folder_, "sub", AT_REMOVEDIR), -1);
  EXPECT_EQ(errno, ENOTEMPTY);
  ASSERT_EQ(unlinkat(folder_, "sub/in", 0), 0);
  EXPECT_EQ(unlinkat(folder_, "sub", AT_REMOVEDIR), 0) << strerror(errno);
  EXPECT_EQ(names_in_folder(), (std::set<std::string>{"file"}));
}

}  // namespace
