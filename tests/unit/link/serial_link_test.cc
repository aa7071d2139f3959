#include "link/serial_link.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "harness/bytes.h"
#include "harness/in_process.h"
#include "wait/wait.h"

namespace {

using z88test::every_byte_value;

// A raw pseudo-terminal standing for the line: the program's end is the
// slave, the Z88's the master.
class SerialLink : public testing::Test {
 protected:
  std::string z88_reads(size_t count) {
    std::string got;
    while (got.size() < count) {
      pollfd entry = {line_.z88(), POLLIN, 0};
      if (poll(&entry, 1, 5000) <= 0) break;
      char chunk[4096];
      ssize_t n = read(line_.z88(), chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, static_cast<size_t>(n));
    }
    return got;
  }
  z88test::InProcessLine line_{z88test::InProcessLine::Kind::kRawTerminal};
};

TEST_F(SerialLink, GetDeliversEveryByteValueUntranslatedAndInOrder) {
  std::string sent = every_byte_value() + "\r\n\x1a\r\r\n";
  ASSERT_EQ(write(line_.z88(), sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  std::string got;
  for (size_t i = 0; i < sent.size(); ++i) got += static_cast<char>(link_get());
  EXPECT_EQ(got, sent);
}

TEST_F(SerialLink, PutSendsEveryByteValueUntranslatedAndReturnsIt) {
  std::string sent = every_byte_value();
  for (char c : sent) {
    const unsigned char b = static_cast<unsigned char>(c);
    ASSERT_EQ(link_put(b), b);
  }
  EXPECT_EQ(link_put(0x1E9), 0xE9);  // only the low 8 bits go out
  EXPECT_EQ(z88_reads(sent.size() + 1), sent + "\xe9");
}

TEST_F(SerialLink, ReadsAndWritesAlternateFreely) {
  ASSERT_EQ(write(line_.z88(), "ab", 2), 2);
  EXPECT_EQ(link_get(), 'a');
  EXPECT_EQ(link_put('x'), 'x');
  EXPECT_EQ(link_get(), 'b');
  EXPECT_EQ(z88_reads(1), "x");
}

TEST_F(SerialLink, BytesReadAheadAreKeptForTheNextReader) {
  ASSERT_EQ(write(line_.z88(), "first\x1bZsecond", 13), 13);
  std::string first;
  for (int i = 0; i < 7; ++i) first += static_cast<char>(link_get());
  EXPECT_EQ(first, "first\x1bZ");
  std::string second;
  for (int i = 0; i < 6; ++i) second += static_cast<char>(link_get());
  EXPECT_EQ(second, "second");
}

TEST_F(SerialLink, AClosedFarEndGivesMinusOneBothWays) {
  ASSERT_EQ(write(line_.z88(), "q", 1), 1);
  EXPECT_EQ(link_get(), 'q');
  line_.close_z88();
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_put('a'), -1);
}

// Whether this process's descriptor `fd` leads to /dev/null: the same node.
bool leads_to_dev_null(int fd) {
  struct stat open_file, null_device;
  return fstat(fd, &open_file) == 0 && stat("/dev/null", &null_device) == 0 &&
         open_file.st_dev == null_device.st_dev && open_file.st_ino == null_device.st_ino;
}

// A port that hangs up (its adapter pulled out) is let go at its first
// failure, which is described as it came: its descriptor then leads to
// /dev/null, so that the system frees the port, and every later failure
// says that the program has no line since the port went away.
TEST_F(SerialLink, AHungUpLineIsLetGoAtItsFirstFailedRead) {
  ASSERT_EQ(write(line_.z88(), "q", 1), 1);
  EXPECT_EQ(link_get(), 'q');
  line_.close_z88();
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_failure(), "the line ended");
  EXPECT_TRUE(link_gone());
  EXPECT_TRUE(leads_to_dev_null(line_.host()));
  EXPECT_EQ(link_put('a'), -1);
  EXPECT_EQ(link_failure(), "no line: the port went away (adapter unplugged?)");
}

TEST_F(SerialLink, AHungUpLineIsLetGoAtItsFirstFailedWrite) {
  line_.close_z88();
  EXPECT_EQ(link_put('a'), -1);
  EXPECT_EQ(link_failure(), "the line reported an input/output error");
  EXPECT_TRUE(link_gone());
  EXPECT_TRUE(leads_to_dev_null(line_.host()));
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_failure(), "no line: the port went away (adapter unplugged?)");
}

int times_told = 0;
void count_telling() { ++times_told; }

// Watched, the line is let go in a wait for something else (a key at the
// menu), and the watcher is told, once.
TEST_F(SerialLink, AWatchedLineIsLetGoInAWaitForSomethingElse) {
  times_told = 0;
  link_watch_for_going(count_telling);
  int other[2];
  ASSERT_EQ(pipe(other), 0);
  ASSERT_EQ(write(other[1], "k", 1), 1);
  line_.close_z88();
  EXPECT_TRUE(wait_for_descriptor_within(other[0], POLLIN, 5000));
  EXPECT_EQ(times_told, 1);
  EXPECT_TRUE(link_gone());
  EXPECT_TRUE(leads_to_dev_null(line_.host()));
  EXPECT_TRUE(wait_for_descriptor_within(other[0], POLLIN, 5000));
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_failure(), "no line: the port went away (adapter unplugged?)");
  EXPECT_EQ(times_told, 1);
  link_watch_for_going(nullptr);
  close(other[0]);
  close(other[1]);
}

// A line that merely ends (a file given as the line) is no gone port.
TEST(SerialLinkFile, AFileThatEndsIsKeptAndEndsAgain) {
  char name[] = "/tmp/z88ie-line-XXXXXX";
  const int file = mkstemp(name);
  ASSERT_GE(file, 0);
  unlink(name);
  ASSERT_EQ(write(file, "z", 1), 1);
  lseek(file, 0, SEEK_SET);
  link_use_descriptor(file);
  EXPECT_EQ(link_get(), 'z');
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_failure(), "the line ended");
  EXPECT_FALSE(link_gone());
  EXPECT_FALSE(leads_to_dev_null(file));
  link_use_descriptor(kLineDescriptor);
  close(file);
}

TEST(SerialLinkAbsent, NoLineGivesMinusOneBothWays) {
  const int never_opened = 900;
  link_use_descriptor(never_opened);
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_put('a'), -1);
  link_use_descriptor(kLineDescriptor);
}

}  // namespace
