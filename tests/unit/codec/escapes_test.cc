// The decoder and the strict reading read what follows an ESC from the one
// table of the stream's escapes: for every byte after an ESC in a file's
// data they come to the same verdict (the data go on, the file ends, the
// batch ends, or the escape is broken), the decoder's fast loop as its one
// call at a time, and each what the table gives the byte; between files the
// strict reading takes what the table gives there and nothing else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/byte_source.h"
#include "codec/codec.h"
#include "codec/stream_check.h"
#include "errors/error_report.h"
#include "z88/stream_escapes.h"

namespace {

enum class Verdict { kDataGoOn, kFileEnds, kBatchEnds, kBroken };

const char* shown(Verdict verdict) {
  switch (verdict) {
    case Verdict::kDataGoOn:
      return "the data go on";
    case Verdict::kFileEnds:
      return "the file ends";
    case Verdict::kBatchEnds:
      return "the batch ends";
    case Verdict::kBroken:
      return "broken";
  }
  return "?";
}

std::vector<int> reported;
void record(int code) { reported.push_back(code); }

// A file's data: a plain byte, then ESC, `after` and two digits, then more
// plain bytes than the decoder's fast loop needs to take the escape itself.
std::string data_with(int after) {
  return std::string("x\x1b") + static_cast<char>(after) + "41" + std::string(8, 'y');
}

Verdict decoded(int value) {
  if (value >= 0) return Verdict::kDataGoOn;
  if (value == END_OF_FILE) return Verdict::kFileEnds;
  if (value == END_OF_BATCH) return Verdict::kBatchEnds;
  return Verdict::kBroken;
}

// What next_decoded_byte makes of the escape, and whether it reported 200.
Verdict decoder_verdict(int after, bool* reported_bad_structure) {
  reported.clear();
  const ErrorReporter before = set_error_reporter(record);
  const std::string data = data_with(after);  // outlives the source, which only points at it
  MemorySource source(data);
  next_decoded_byte(source);  // the plain byte
  const Verdict verdict = decoded(next_decoded_byte(source));
  set_error_reporter(before);
  *reported_bad_structure = reported == std::vector<int>{kBadBatchStructure};
  EXPECT_TRUE(reported.empty() || *reported_bad_structure);
  return verdict;
}

// What decode_data makes of it, the escape in its fast loop's window.
Verdict fast_decoder_verdict(int after) {
  const ErrorReporter before = set_error_reporter(record);
  const std::string data = data_with(after);  // outlives the source, which only points at it
  MemorySource source(data);
  std::vector<int> values;
  const int end = decode_data(source, [&](int value) { values.push_back(value); });
  set_error_reporter(before);
  // The data go on past the escape when its value is followed by the y's.
  if (end == END_OF_FILE && values.size() > 2) return Verdict::kDataGoOn;
  return decoded(end);
}

// What the strict reading makes of it, in the data of a file of a batch.
Verdict strict_verdict(int after, bool* damaged) {
  const std::string header =
      "\x1bNA\x1b"
      "F";
  const std::string bytes = header + data_with(after).substr(0, 5);
  StreamCheck check;
  check.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  const long long escape_at = static_cast<long long>(header.size()) + 1;
  *damaged = check.damaged();
  if (check.ended()) return Verdict::kBatchEnds;
  if (check.damaged() && check.damage().offset == escape_at) return Verdict::kBroken;
  if (check.in_data()) return Verdict::kDataGoOn;
  return Verdict::kFileEnds;
}

// The verdict the table gives a byte after ESC in data.
Verdict table_verdict(int after) {
  switch (escape_in_data(after)) {
    case Escape::kByte:
      return Verdict::kDataGoOn;
    case Escape::kEndOfFile:
      return Verdict::kFileEnds;
    case Escape::kEndOfBatch:
      return Verdict::kBatchEnds;
    case Escape::kName:
    case Escape::kNone:
      return Verdict::kBroken;
  }
  return Verdict::kBroken;
}

TEST(StreamEscapes, InDataTheDecoderAndTheStrictReadingAgreeOnEveryByte) {
  for (int after = 0; after < 256; ++after) {
    SCOPED_TRACE("ESC followed by byte " + std::to_string(after));
    bool reported_bad_structure = false;
    bool damaged = false;
    const Verdict decoder = decoder_verdict(after, &reported_bad_structure);
    const Verdict strict = strict_verdict(after, &damaged);
    EXPECT_EQ(shown(decoder), shown(strict));
    EXPECT_EQ(shown(fast_decoder_verdict(after)), shown(decoder));
    EXPECT_EQ(shown(decoder), shown(table_verdict(after)));
    // The decoder reports only a broken escape; the strict reading also
    // finds the file cut short where ESC Z ends its data without ESC E.
    EXPECT_EQ(reported_bad_structure, decoder == Verdict::kBroken);
    EXPECT_EQ(damaged, decoder == Verdict::kBroken || decoder == Verdict::kBatchEnds);
  }
}

TEST(StreamEscapes, BetweenFilesTheStrictReadingTakesWhatTheTableGives) {
  for (int after = 0; after < 256; ++after) {
    SCOPED_TRACE("ESC followed by byte " + std::to_string(after));
    const std::string bytes = std::string("\x1b") + static_cast<char>(after) + "A";
    StreamCheck check;
    check.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    switch (escape_between_files(after)) {
      case Escape::kName:
        EXPECT_FALSE(check.damaged());
        EXPECT_FALSE(check.ended());
        break;
      case Escape::kEndOfBatch:
        EXPECT_FALSE(check.damaged());
        EXPECT_TRUE(check.ended());
        break;
      case Escape::kByte:
      case Escape::kEndOfFile:
      case Escape::kNone:
        ASSERT_TRUE(check.damaged());
        EXPECT_EQ(check.damage().kind, StreamDamage::Kind::kBetweenFiles);
        EXPECT_EQ(check.damage().offset, 0);
        break;
    }
  }
}

// The words of a broken escape name the letters the table allows there.
TEST(StreamEscapes, MessagesNameTheLettersOfTheTable) {
  EXPECT_EQ(data_escape_letters(), "B, E or Z");
  EXPECT_EQ(between_files_escape_letters(), "N or Z");
}

}  // namespace
