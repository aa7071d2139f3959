// A byte sent escaped: ESC B and two upper-case hex digits, which the
// decoder reads back as the byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "codec/byte_source.h"
#include "codec/codec.h"
#include "harness/bytes.h"
#include "link/serial_link.h"

namespace {

using z88test::esc;

// The encoder writes to the line; a pipe stands for it here.
class Encoder : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    link_use_descriptor(fds_[1]);
  }
  void TearDown() override {
    link_use_descriptor(kLineDescriptor);
    close(fds_[0]);
    close(fds_[1]);
  }
  std::string written(size_t count) {
    std::string got(count, '\0');
    size_t have = 0;
    while (have < count) {
      ssize_t n = read(fds_[0], got.data() + have, count - have);
      if (n <= 0) break;
      have += static_cast<size_t>(n);
    }
    got.resize(have);
    return got;
  }
  int fds_[2] = {-1, -1};
};

TEST_F(Encoder, WritesEscBAndTwoUpperCaseDigitsForEveryByteValue) {
  std::string expected;
  for (int b = 0; b < 256; ++b) {
    char digits[3];
    snprintf(digits, sizeof digits, "%02X", b);
    expected += esc("B") + digits;
    ASSERT_EQ(send_escaped_byte(b), 0) << b;
  }
  const std::string line = written(expected.size());
  EXPECT_EQ(line, expected);
  EXPECT_EQ(line.substr(0xE9 * 4, 4), esc("BE9"));
  EXPECT_EQ(line.substr(0x0A * 4, 4), esc("B0A"));
}

TEST_F(Encoder, WhatItWritesDecodesBackToTheSameBytes) {
  for (int b = 0; b < 256; ++b) ASSERT_EQ(send_escaped_byte(b), 0);
  const std::string line = written(256 * 4);
  MemorySource source(line);
  for (int b = 0; b < 256; ++b) ASSERT_EQ(next_decoded_byte(source), b);
  EXPECT_EQ(next_decoded_byte(source), END_OF_FILE);
}

TEST_F(Encoder, GivesMinusOneWhenTheLineTakesNothing) {
  const int read_only = open("/dev/null", O_RDONLY);
  ASSERT_GE(read_only, 0);
  link_use_descriptor(read_only);
  EXPECT_EQ(send_escaped_byte(0x41), -1);
  close(read_only);
}

}  // namespace
