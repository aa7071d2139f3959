// The strict reading of a batch stream, fed from memory: what it finds in
// each stream of a table, the same whatever the chunks it is fed in.
#include "codec/stream_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "harness/bytes.h"

namespace {

using Kind = StreamDamage::Kind;
using z88test::stream;
using z88test::z88_file;

struct Found {
  Kind kind;
  long long offset;
  std::string entry;
  bool ended;

  bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Found& f) {
  return os << "kind " << static_cast<int>(f.kind) << " at " << f.offset << " in \"" << f.entry
            << "\"" << (f.ended ? ", ended" : "");
}

Found found(const StreamCheck& check) {
  return {check.damage().kind, check.damage().offset, check.damage().entry, check.ended()};
}

Found check_in_chunks(const std::string& bytes, const std::vector<size_t>& cuts) {
  StreamCheck check;
  size_t from = 0;
  for (size_t cut : cuts) {
    check.feed(reinterpret_cast<const unsigned char*>(bytes.data()) + from, cut - from);
    from = cut;
  }
  check.feed(reinterpret_cast<const unsigned char*>(bytes.data()) + from, bytes.size() - from);
  EXPECT_EQ(check.fed(), static_cast<long long>(bytes.size()));
  return found(check);
}

struct StreamCase {
  const char* name;
  std::string bytes;
  Found expected;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class StrictReading : public testing::TestWithParam<StreamCase> {};

// Fed whole, cut in two at every byte (so at every byte of every escape),
// and byte by byte: one finding.
TEST_P(StrictReading, FindsTheFirstDamageWhateverTheChunks) {
  const StreamCase& c = GetParam();
  EXPECT_EQ(check_in_chunks(c.bytes, {}), c.expected);
  for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
    EXPECT_EQ(check_in_chunks(c.bytes, {cut}), c.expected) << "cut at " << cut;
  }
  std::vector<size_t> every;
  for (size_t at = 1; at < c.bytes.size(); ++at) every.push_back(at);
  EXPECT_EQ(check_in_chunks(c.bytes, every), c.expected) << "byte by byte";
}

// Long enough data that the check takes them sixteen bytes at a time.
const std::string kLongData = std::string(40, 'x') + stream("^B1B^B00^BFF") + "\x11\x13" +
                              stream("^B7F^BA0^B09^B0A") + std::string(21, 'y');
const std::string kLong = stream("^N:RAM.0/LONG^F") + kLongData;
const long long kAfterLong = static_cast<long long>(kLong.size());

INSTANTIATE_TEST_SUITE_P(
    Streams, StrictReading,
    testing::Values(
        StreamCase{"Whole",
                   stream("\x11^N:RAM.0/A^Fab^B1B^E\x11\x13^N:RAM.0/B^Fc^E^Z"),
                   {Kind::kNone, -1, "", true}},
        StreamCase{"WholeLong", kLong + stream("^E^N:RAM.0/B^F^E^Z"), {Kind::kNone, -1, "", true}},
        // A Z88 ends every file with ESC E, the last one before ESC Z too.
        StreamCase{"DataEndInEscZ",
                   kLong + stream("^Z"),
                   {Kind::kCutFile, kAfterLong, ":RAM.0/LONG", true}},
        StreamCase{
            "SecondFileEndsInEscZ", stream("^NA^Fa^E^NB^Fb^Z"), {Kind::kCutFile, 14, "B", true}},
        // The reading goes on past it: the first damage is the cut.
        StreamCase{"CutByEscZThenABadEscape",
                   stream("^N:RAM.0/A^Fx^Z^N:RAM.0/B^Fy^Bzz^E^Z"),
                   {Kind::kCutFile, 13, ":RAM.0/A", true}},
        StreamCase{"NotYetEnded", kLong, {Kind::kNone, -1, "", false}},
        // The Z88 stopped in a Send, the next one sent XON and its file.
        StreamCase{"AbortedSend",
                   kLong + stream("\x11^N:RAM.0/B^Fc^E^Z"),
                   {Kind::kCutFile, kAfterLong + 1, ":RAM.0/LONG", true}},
        StreamCase{"CutInsideAnEscape",
                   stream("^N:RAM.0/A^Fab^B1^N:RAM.0/B^Fc^E^Z"),
                   {Kind::kEscapedByte, 14, ":RAM.0/A", true}},
        StreamCase{"CutInsideALongFile",
                   kLong + stream("^BA^N:RAM.0/B^Fc^E^Z"),
                   {Kind::kEscapedByte, kAfterLong, ":RAM.0/LONG", true}},
        StreamCase{"LowerCaseDigit", stream("^NA^F^B1b^E^Z"), {Kind::kEscapedByte, 5, "A", true}},
        StreamCase{"DigitPastF",
                   kLong + stream("^BG0^E^Z"),
                   {Kind::kEscapedByte, kAfterLong, ":RAM.0/LONG", true}},
        StreamCase{
            "OtherEscapeInData", stream("^NA^Fab^Qc^E^Z"), {Kind::kDataEscape, 7, "A", true}},
        StreamCase{"EscEscInData", stream("^NA^Fa^^Zb^E^Z"), {Kind::kDataEscape, 6, "A", true}},
        StreamCase{
            "EscapeBetweenFiles", stream("^NA^Fa^E^E^Z"), {Kind::kBetweenFiles, 8, "A", true}},
        StreamCase{"EscapeBeforeTheFirstFile",
                   stream("^B41^NA^Fa^E^Z"),
                   {Kind::kBetweenFiles, 0, "", true}},
        StreamCase{
            "NameNotFollowedByData", stream("^NA^Fa^E^NB^Eb^E^Z"), {Kind::kNameEnd, 11, "B", true}},
        // The first damage is the one named; the check still stops at ESC Z.
        StreamCase{
            "FirstOfTwo", stream("^NA^F^B1G^E^NB^Fx^Q^E^Z"), {Kind::kEscapedByte, 5, "A", true}},
        // After the batch's end only stray bytes: an escape there, a file
        // or a second batch is lost to whoever stops at ESC Z.
        StreamCase{"StrayBytesPastTheEnd",
                   stream("^NA^Fa^E^Z\x11\x13\f\xff junk"),
                   {Kind::kNone, -1, "", true}},
        StreamCase{"AnEscapePastTheEnd", stream("^NA^Fa^E^Z^Q"), {Kind::kAfterEnd, 10, "A", true}},
        StreamCase{"AFilePastTheEnd",
                   stream("^NA^Fa^E^Z\x11^NB^Fb^E^Z"),
                   {Kind::kAfterEnd, 11, "A", true}},
        StreamCase{"AnEscRightAtTheEnd", stream("^Z^"), {Kind::kAfterEnd, 2, "", true}},
        StreamCase{"EmptyBatch", stream("\x11\x11^Z"), {Kind::kNone, -1, "", true}}),
    [](const testing::TestParamInfo<StreamCase>& case_info) {
      return std::string(case_info.param.name);
    });

// A long file of random binary data (an escape every second or third byte)
// with one byte changed somewhere (to ESC, or to a byte no digit or no
// escape letter): fed in one chunk, in which the check goes sixteen bytes
// at a time, it finds what it finds fed byte by byte.
TEST(StrictReading, FindsTheSameInLongDataAsByteByByte) {
  std::mt19937 random(29);
  std::string data;
  for (int i = 0; i < 3000; ++i) data += static_cast<char>(random() & 0xFF);
  const std::string whole = z88_file(":RAM.0/R", data) + stream("^Z");
  EXPECT_EQ(check_in_chunks(whole, {}), (Found{Kind::kNone, -1, "", true}));
  for (int trial = 0; trial < 300; ++trial) {
    std::string bytes = whole;
    const size_t at = 12 + random() % (bytes.size() - 16);
    bytes[at] = "\x1bGbN"[random() % 4];
    std::vector<size_t> every;
    for (size_t i = 1; i < bytes.size(); ++i) every.push_back(i);
    const Found one_chunk = check_in_chunks(bytes, {});
    EXPECT_EQ(one_chunk, check_in_chunks(bytes, every)) << "byte " << at;
  }
}

TEST(StrictReading, KeepsTheNameAsTheWalkDoes) {
  const std::string name(300, 'n');
  EXPECT_EQ(check_in_chunks(stream("^N" + name + "^Fa^Q^E^Z"), {}).entry, name.substr(0, 255));
}

TEST(StrictReading, NamesThePlaceOfTheDamage) {
  StreamCheck check;
  const std::string bytes = stream("^NA^Fa^E^E^NB^F^B1");
  check.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  EXPECT_EQ(check.damage().described(),
            "after \"A\" at byte 8: ESC followed by 'E' between "
            "files, not N or Z");
  StreamCheck cut;
  const std::string aborted = stream("^NA^Fab\x11^NB");
  cut.feed(reinterpret_cast<const unsigned char*>(aborted.data()), aborted.size());
  EXPECT_EQ(cut.damage().described(), "in \"A\" at byte 8: the file is cut short by ESC N");
  StreamCheck before;
  const std::string first = stream("^E");
  before.feed(reinterpret_cast<const unsigned char*>(first.data()), first.size());
  EXPECT_EQ(before.damage().described(),
            "before the first file, at byte 0: ESC followed by 'E' between files, not N or Z");
}

// For an extraction: the first malformed ESC B of each entry's data, even
// past the first damage, in step with the walk.
TEST(StrictReading, FindsTheBadEscapeOfEachEntry) {
  StreamCheck check;
  const auto feed = [&](const std::string& bytes) {
    check.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  };
  feed(stream("^NA^Fa^BZZb^BQQ"));
  EXPECT_EQ(check.bad_escape_in_entry(), 6);
  feed(stream("^E^NB^Fgood^E"));
  EXPECT_EQ(check.bad_escape_in_entry(), -1);
  feed(stream("^NC^F^B4"));
  EXPECT_EQ(check.bad_escape_in_entry(), -1);
  feed("g");
  EXPECT_EQ(check.bad_escape_in_entry(), 33);
  EXPECT_EQ(check.damage().offset, 6);
}

// The issue of a cut by ESC Z: the file after it is read as the walk reads
// it, its malformed escape found, and the walk's own end (or the end of
// the stream) tells whether more came after that ESC Z.
TEST(StrictReading, ReadsOnPastAnEscZThatCutAFile) {
  StreamCheck check;
  const auto feed = [&](const std::string& bytes) {
    check.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  };
  feed(stream("^NA^Fx^Z"));
  EXPECT_TRUE(check.ended());
  EXPECT_FALSE(check.more_after_end());
  EXPECT_EQ(check.end_in_entry(), 6);
  EXPECT_EQ(check.damage().described(),
            "in \"A\" at byte 6: the file is cut short by ESC Z, with no ESC E");
  feed("\x11\x13");
  EXPECT_FALSE(check.more_after_end());
  feed(stream("^NB^Fy^B"));
  EXPECT_TRUE(check.more_after_end());
  feed("zz");
  EXPECT_EQ(check.bad_escape_in_entry(), 16);
  EXPECT_EQ(check.end_in_entry(), -1);
  feed(stream("^E^Z"));
  EXPECT_EQ(check.damage().offset, 6);
}

TEST(StrictReading, NamesWhatFollowsTheEnd) {
  StreamCheck check;
  const std::string bytes = stream("^NA^Fa^E^Z\x11^NB");
  check.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  EXPECT_TRUE(check.more_after_end());
  EXPECT_EQ(check.damage().described(),
            "after \"A\" at byte 11: an ESC after the batch's end, its ESC Z at byte 8: what "
            "follows is read by no one");
}

// A file cut short by ESC N, also right after an escape the cut left
// unfinished, ends there and the next file's name begins, as z88batch's
// repaired walk reads it: that file's bad escape is its own, and a cut
// escape is no bad escape of the cut file.
TEST(StrictReading, ReadsTheFileAfterACutAsAFile) {
  for (const std::string& cut : {std::string(""), std::string("^"), std::string("^B"),
                                 std::string("^B1"), std::string("^B^")}) {
    StreamCheck check;
    const auto feed = [&](const std::string& bytes) {
      check.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    };
    feed(stream("^NA^Fab" + cut));
    EXPECT_EQ(check.in_data(), cut.empty()) << cut;
    feed(stream("^NB^Fc^BZZ"));
    EXPECT_TRUE(check.damaged()) << cut;
    EXPECT_EQ(check.damage().entry, "A") << cut;
    EXPECT_EQ(check.damage().offset, 7) << cut;
    const long long b_escape = static_cast<long long>(stream("^NA^Fab" + cut + "^NB^Fc").size());
    EXPECT_EQ(check.bad_escape_in_entry(), b_escape) << cut;
    feed(stream("^E^NC^Fd^E^Z"));
    EXPECT_TRUE(check.ended()) << cut;
  }
  // Not cut: the ESC taken as a digit leaves the data going on.
  StreamCheck check;
  const std::string bytes = stream("^NA^Fa^B4^xy^E^Z");
  check.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  EXPECT_EQ(check.bad_escape_in_entry(), 6);
  EXPECT_TRUE(check.ended());
}

}  // namespace
