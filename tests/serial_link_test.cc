#include "link/serial_link.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "harness/bytes.h"
#include "harness/in_process.h"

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

TEST(SerialLinkAbsent, NoLineGivesMinusOneBothWays) {
  const int never_opened = 900;
  link_use_descriptor(never_opened);
  EXPECT_EQ(link_get(), -1);
  EXPECT_EQ(link_put('a'), -1);
  link_use_descriptor(kLineDescriptor);
}

}  // namespace
