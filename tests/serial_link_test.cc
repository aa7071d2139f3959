#include "link/serial_link.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

// A raw pseudo-terminal standing for the line: the program's end is the
// slave, the Z88's the master.
class SerialLink : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&z88_, &host_, nullptr, nullptr, nullptr), 0);
    termios raw;
    tcgetattr(host_, &raw);
    cfmakeraw(&raw);
    tcsetattr(host_, TCSANOW, &raw);
    link_use_descriptor(host_);
  }
  void TearDown() override {
    link_use_descriptor(kLineDescriptor);
    if (z88_ >= 0) close(z88_);
    close(host_);
  }
  std::string z88_reads(size_t count) {
    std::string got;
    while (got.size() < count) {
      pollfd entry = {z88_, POLLIN, 0};
      if (poll(&entry, 1, 5000) <= 0) break;
      char chunk[4096];
      ssize_t n = read(z88_, chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, n);
    }
    return got;
  }
  static std::string every_byte_value() {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    return all;
  }
  int z88_ = -1;
  int host_ = -1;
};

TEST_F(SerialLink, GetDeliversEveryByteValueUntranslatedAndInOrder) {
  std::string sent = every_byte_value() + "\r\n\x1a\r\r\n";
  ASSERT_EQ(write(z88_, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  std::string got;
  for (size_t i = 0; i < sent.size(); ++i) got += static_cast<char>(link_get());
  EXPECT_EQ(got, sent);
}

TEST_F(SerialLink, PutSendsEveryByteValueUntranslatedAndReturnsIt) {
  std::string sent = every_byte_value();
  for (unsigned char b : sent) ASSERT_EQ(link_put(b), b);
  EXPECT_EQ(link_put(0x1E9), 0xE9);  // only the low 8 bits go out
  EXPECT_EQ(z88_reads(sent.size() + 1), sent + "\xe9");
}

TEST_F(SerialLink, ReadsAndWritesAlternateFreely) {
  ASSERT_EQ(write(z88_, "ab", 2), 2);
  EXPECT_EQ(link_get(), 'a');
  EXPECT_EQ(link_put('x'), 'x');
  EXPECT_EQ(link_get(), 'b');
  EXPECT_EQ(z88_reads(1), "x");
}

TEST_F(SerialLink, BytesReadAheadAreKeptForTheNextReader) {
  ASSERT_EQ(write(z88_, "first\x1bZsecond", 13), 13);
  std::string first;
  for (int i = 0; i < 7; ++i) first += static_cast<char>(link_get());
  EXPECT_EQ(first, "first\x1bZ");
  std::string second;
  for (int i = 0; i < 6; ++i) second += static_cast<char>(link_get());
  EXPECT_EQ(second, "second");
}

TEST_F(SerialLink, AClosedFarEndGivesMinusOneBothWays) {
  ASSERT_EQ(write(z88_, "q", 1), 1);
  EXPECT_EQ(link_get(), 'q');
  close(z88_);
  z88_ = -1;
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_put('a'), -1);
}

TEST(SerialLinkAbsent, NoLineGivesMinusOneBothWays) {
  const int never_opened = 900;
  link_use_descriptor(never_opened);
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_put('a'), -1);
  link_use_descriptor(kLineDescriptor);
}

}  // namespace
