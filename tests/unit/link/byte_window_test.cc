// The sources that hand the decoder their bytes from a window in memory: a
// host file read in blocks and the line's read-ahead. They must give every
// byte once, in order, whatever the block edges cut, and leave the rest of
// the line to whoever reads it next.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "codec/byte_source.h"
#include "codec/codec.h"
#include "link/serial_link.h"
#include "process/program.h"

namespace {

constexpr size_t kBlock = kBlockSize;  // FileSource's block

FILE* file_holding(const std::string& bytes) {
  FILE* file = tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), file);
  rewind(file);
  return file;
}

std::string pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

TEST(FileSource, GivesEveryByteOfSeveralBlocksThenEndsForGood) {
  const std::string bytes = pattern(2 * kBlock + 1234);
  FILE* file = file_holding(bytes);
  FileSource source(file);
  std::string got;
  // get() and take() mixed, as the catalog's scan and its decoder mix them.
  for (int c = source.get(); c >= 0; c = got.size() % 3 ? source.take() : source.get()) {
    got += static_cast<char>(c);
  }
  EXPECT_EQ(got, bytes);
  EXPECT_EQ(source.get(), -1);
  EXPECT_EQ(source.take(), -1);
  fclose(file);
}

TEST(FileSource, KnowsTheLastTwoBytesTakenAcrossABlockEdge) {
  const std::string bytes = pattern(2 * kBlock + 3);
  FILE* file = file_holding(bytes);
  FileSource source(file);
  EXPECT_EQ(source.taken(1), -1);
  auto byte = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
  // After each count taken: at the start, one and two bytes into a block,
  // and in the middle of one.
  size_t count = 0;
  for (size_t until : {size_t{1}, kBlock, kBlock + 1, kBlock + 2, 2 * kBlock + 1, 2 * kBlock + 3}) {
    for (; count < until; ++count) ASSERT_EQ(source.take(), byte(count));
    EXPECT_EQ(source.taken(1), byte(count - 1)) << count;
    EXPECT_EQ(source.taken(2), count >= 2 ? byte(count - 2) : -1) << count;
  }
  EXPECT_FALSE(source.ended());
  EXPECT_EQ(source.take(), -1);
  EXPECT_TRUE(source.ended());
  EXPECT_FALSE(source.failed());
  fclose(file);
}

// Values decoded one call at a time, and the result that ended them.
std::vector<int> decoded_one_by_one(const std::string& bytes, int* end) {
  MemorySource source(bytes);
  std::vector<int> values;
  while ((*end = next_decoded_byte(source)) >= 0) values.push_back(*end);
  return values;
}

// An ESC B unit, or an ESC E, placed so that the block edge falls at each
// byte of it in turn.
class UnitAcrossBlockEdge : public testing::TestWithParam<std::tuple<const char*, size_t>> {};

TEST_P(UnitAcrossBlockEdge, DecodesAsInMemory) {
  const std::string unit = std::get<0>(GetParam());
  const size_t cut = std::get<1>(GetParam());
  std::string bytes(kBlock - cut, 'a');
  bytes += unit +
           "xyz\x1b"
           "E";
  int expected_end;
  const std::vector<int> expected = decoded_one_by_one(bytes, &expected_end);
  FILE* file = file_holding(bytes);
  FileSource source(file);
  std::vector<int> got;
  EXPECT_EQ(decode_data(source, [&](int v) { got.push_back(v); }), expected_end);
  EXPECT_EQ(got, expected);
  fclose(file);
}

INSTANTIATE_TEST_SUITE_P(Cuts, UnitAcrossBlockEdge,
                         testing::Combine(testing::Values("\x1b"
                                                          "BE9",
                                                          "\x1b"
                                                          "B0/",
                                                          "\x1b"
                                                          "Ba0",
                                                          "\x1b"
                                                          "E"),
                                          testing::Values(0, 1, 2, 3, 4)));

// A consumer that refuses a value (a receive whose write failed) stops the
// decoding right after that value's unit, in the fast loop and in the one
// unit at a time near the end alike, so that the rest is read from a unit's
// edge.
TEST(RefusedValue, StopsTheDecodingRightAfterItsUnit) {
  const std::string bytes =
      "ab\x1b"
      "B41cd\x1b"
      "B42\x1b"
      "E";
  // Where each value's unit ends.
  const size_t unit_ends[] = {1, 2, 6, 7, 8, 12};
  for (size_t refused = 0; refused < std::size(unit_ends); ++refused) {
    MemorySource source(bytes);
    std::string given;
    EXPECT_EQ(decode_data(source,
                          [&](int v) {
                            given += static_cast<char>(v);
                            return given.size() <= refused;
                          }),
              DATA_REFUSED);
    EXPECT_EQ(given, std::string("abAcdB").substr(0, refused + 1));
    EXPECT_EQ(source.consumed(), unit_ends[refused]) << "refused value " << refused;
  }
}

class LineWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, line_), 0);
    link_use_descriptor(line_[0]);
  }
  void TearDown() override {
    link_use_descriptor(kLineDescriptor);
    close(line_[0]);
    if (line_[1] >= 0) close(line_[1]);
  }
  void z88_sends(const std::string& bytes) {
    ASSERT_EQ(write(line_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int line_[2] = {-1, -1};
};

TEST_F(LineWindow, BytesNotTakenStayForTheNextReader) {
  z88_sends("abcdef");
  {
    LineSource source;
    EXPECT_EQ(source.take(), 'a');
    EXPECT_EQ(source.take(), 'b');
  }
  EXPECT_EQ(link_get(), 'c');
  LineSource next;
  EXPECT_EQ(next.take(), 'd');
}

TEST_F(LineWindow, DecodedDataStopAtTheirEndAndLeaveTheRest) {
  z88_sends(
      "hi\x1b"
      "B0D\x1b"
      "E\x1bNNEXT");
  {
    LineSource source;
    std::string data;
    EXPECT_EQ(decode_data(source, [&](int v) { data += static_cast<char>(v); }), END_OF_FILE);
    EXPECT_EQ(data, "hi\r");
    EXPECT_FALSE(source.ended());
  }
  EXPECT_EQ(link_get(), 0x1b);
  EXPECT_EQ(link_get(), 'N');
}

TEST_F(LineWindow, TellsWhenTheLineHasEnded) {
  z88_sends("ab");
  close(line_[1]);
  line_[1] = -1;
  LineSource source;
  std::string data;
  EXPECT_EQ(decode_data(source, [&](int v) { data += static_cast<char>(v); }), END_OF_FILE);
  EXPECT_EQ(data, "ab");
  EXPECT_TRUE(source.ended());
  EXPECT_EQ(source.get(), -1);
}

}  // namespace
