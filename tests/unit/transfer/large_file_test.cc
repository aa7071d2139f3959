// A host file past 2 GiB is a file like any other, also where long and the
// C library's default file offset are 32 bits wide (the 32-bit build runs
// this suite too). The file is sparse, so it costs no disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

#include "harness/temp_directory.h"
#include "transfer/input_file.h"

namespace {

TEST(LargeFile, OneOf3GiBOpensToReadAndReadsFromItsStart) {
  const z88test::TempDirectory dir;
  const std::string path = dir.path("big.z88");
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "\x1bN", 2), 2);
  const off_t size = off_t{3} << 30;
  ASSERT_EQ(ftruncate(fd, size), 0) << "the file system takes no file this large";
  close(fd);
  FILE* file = open_input_file(path.c_str());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fgetc(file), 0x1b);
  EXPECT_EQ(fgetc(file), 'N');
  fclose(file);
}

}  // namespace
