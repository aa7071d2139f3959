#include "catalog/entry_data.h"

#include <gtest/gtest.h>

#include <string>

#include "codec/byte_source.h"
#include "codec/stream.h"
#include "harness/bytes.h"

namespace {

using z88test::stream;

struct EntryCase {
  const char* name;
  std::string bytes;
  int result;
  unsigned checksum;
  double length;
  size_t consumed;  // where the data end, so what the scan sees next
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class ReadEntryData : public testing::TestWithParam<EntryCase> {};

TEST_P(ReadEntryData, SumsAndCountsTheDecodedData) {
  const EntryCase& c = GetParam();
  MemorySource source(c.bytes);
  EntryData entry;
  EXPECT_EQ(read_entry_data(source, entry), c.result);
  EXPECT_EQ(entry.entry_checksum, c.checksum);
  EXPECT_EQ(entry.entry_length, c.length);
  EXPECT_EQ(source.consumed(), c.consumed);
}

INSTANTIATE_TEST_SUITE_P(
    Data, ReadEntryData,
    testing::Values(
        EntryCase{"PlainBytes", stream("abc^E^Z"), END_OF_FILE, 294, 3, 5},
        EntryCase{"EscapedByteCountsOnceWithItsValue", stream("^BFF^E"), END_OF_FILE, 255, 1, 6},
        EntryCase{"EscapedAndPlainMixed", stream("a^B41\xff^E"), END_OF_FILE, 97 + 65 + 255, 3, 8},
        EntryCase{"EscapedZeroIsData", stream("^B00^E"), END_OF_FILE, 0, 1, 6},
        EntryCase{"NegativeEscapedValueEndsSilently", stream("ab^B0/cd^E"), -1, 195, 2, 6},
        EntryCase{"LowerCaseDigitsAddedInFull", stream("^Ba0^E"), END_OF_FILE, 672, 1, 6},
        EntryCase{"ChecksumWrapsAt65536", std::string(300, '\xff') + stream("^E"), END_OF_FILE,
                  (300 * 255) % 65536, 300, 302},
        EntryCase{"EndOfBatchEndsTheData", stream("ab^Zcd"), END_OF_BATCH, 195, 2, 4},
        EntryCase{"EmptyData", stream("^E"), END_OF_FILE, 0, 0, 2},
        EntryCase{"SourceEndsInsideData", "abc", END_OF_FILE, 294, 3, 3}),
    [](const testing::TestParamInfo<EntryCase>& case_info) { return case_info.param.name; });

TEST(ReadEntryData, StartsEachEntryFromZero) {
  std::string bytes = stream("abc^E^E");
  MemorySource source(bytes);
  EntryData entry;
  read_entry_data(source, entry);
  EXPECT_EQ(read_entry_data(source, entry), END_OF_FILE);
  EXPECT_EQ(entry.entry_checksum, 0u);
  EXPECT_EQ(entry.entry_length, 0);
}

}  // namespace
