// The simulated Z88's own encoder and decoder, on in-memory data.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "link/byte_source.h"
#include "sim/file_store.h"
#include "sim/z88_decoder.h"
#include "sim/z88_encoder.h"
#include "z88/byte_escape.h"
#include "z88/stream_bytes.h"

namespace {

using z88sim::ReceiveEnd;
using z88sim::ReceiveMode;
using z88sim::ReceiveResult;
using z88test::every_byte_value;

// A file the decoder hands on whole.
struct Taken {
  std::string name;
  std::string data;
  size_t masked_bytes = 0;
  bool operator==(const Taken&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Taken& file) {
  return out << "{" << testing::PrintToString(file.name) << ", "
             << testing::PrintToString(file.data) << ", " << file.masked_bytes << "}";
}

// Takes every name but `refused`, keeping the files that come whole.
class Taker : public z88sim::FileTaker {
 public:
  explicit Taker(std::string refused) : refused_(std::move(refused)) {}
  bool take_name(const std::string& name) override { return name != refused_; }
  void take_file(z88sim::ReceivedFile file) override {
    files.push_back({file.name, file.data, file.masked_bytes});
  }
  std::vector<Taken> files;

 private:
  std::string refused_;
};

// A Batch receive of `stream` that takes every name.
struct Received {
  ReceiveResult result;
  std::vector<Taken> files;
};

Received receive(std::string_view stream) {
  MemorySource source(stream);
  Taker taker("");
  ReceiveResult result = z88sim::receive_z88_stream(source, ReceiveMode::kBatch, taker);
  return {std::move(result), std::move(taker.files)};
}

struct EncodedByte {
  int byte;
  const char* line;
};

class Z88Encoder : public testing::TestWithParam<EncodedByte> {};

TEST_P(Z88Encoder, SendsPrintableCrLfTabPlainAndEverythingElseEscaped) {
  std::string out;
  append_as_z88_sends(out, static_cast<unsigned char>(GetParam().byte));
  EXPECT_EQ(out, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Z88Encoder,
                         testing::Values(EncodedByte{0x00,
                                                     "\x1b"
                                                     "B00"},
                                         EncodedByte{0x01,
                                                     "\x1b"
                                                     "B01"},
                                         EncodedByte{'\t', "\t"}, EncodedByte{'\n', "\n"},
                                         EncodedByte{'\r', "\r"},
                                         EncodedByte{0x0C,
                                                     "\x1b"
                                                     "B0C"},
                                         EncodedByte{0x1A,
                                                     "\x1b"
                                                     "B1A"},
                                         EncodedByte{0x1B,
                                                     "\x1b"
                                                     "B1B"},
                                         EncodedByte{0x1F,
                                                     "\x1b"
                                                     "B1F"},
                                         EncodedByte{' ', " "}, EncodedByte{'A', "A"},
                                         EncodedByte{'~', "~"},
                                         EncodedByte{0x7F,
                                                     "\x1b"
                                                     "B7F"},
                                         EncodedByte{0x80,
                                                     "\x1b"
                                                     "B80"},
                                         EncodedByte{0xE9,
                                                     "\x1b"
                                                     "BE9"},
                                         EncodedByte{0xFF,
                                                     "\x1b"
                                                     "BFF"}));

// What the encoder makes of a whole file, a batch's end and a printout.
struct Framing {
  const char* title;
  std::string made;
  std::string line;
};

class Z88Framing : public testing::TestWithParam<Framing> {};

TEST_P(Z88Framing, PutsOnTheLineWhatTheZ88Sends) { EXPECT_EQ(GetParam().made, GetParam().line); }

INSTANTIATE_TEST_SUITE_P(
    Streams, Z88Framing,
    testing::Values(Framing{"FileWithAStrayXonBeforeIt",
                            z88sim::z88_file(":RAM.0/LETTERS/NOTE.TXT", "hi\r\x01", true),
                            "\x11\x1bN:RAM.0/LETTERS/NOTE.TXT\x1b"
                            "Fhi\r\x1b"
                            "B01\x1b"
                            "E"},
                    Framing{"EmptyFile", z88sim::z88_file("A", "", false),
                            "\x1bNA\x1b"
                            "F\x1b"
                            "E"},
                    Framing{"NameEscapedByTheDataRule", z88sim::z88_file("\xE9", "", false),
                            "\x1bN\x1b"
                            "BE9\x1b"
                            "F\x1b"
                            "E"},
                    Framing{"EndOfBatchAfterAStrayXon", z88sim::z88_end_of_batch(true),
                            "\x11\x1bZ"},
                    Framing{"EndOfBatch", z88sim::z88_end_of_batch(false), "\x1bZ"},
                    Framing{"PrintoutEndedByEscEsc",
                            z88sim::z88_printout("a\x1b"
                                                 "Eb"),
                            "a\x1b"
                            "Eb\x1b\x1b"},
                    Framing{"PowerUp", std::string(kPowerUp), "\xFF\x11"},
                    Framing{"HostFileUnderItsBaseName",
                            z88sim::default_z88_name("/home/me/notes/todo.txt"), ":RAM.0/todo.txt"},
                    Framing{"HostFileInTheCurrentFolder", z88sim::default_z88_name("NOTE.TXT"),
                            ":RAM.0/NOTE.TXT"}),
    [](const testing::TestParamInfo<Framing>& info) { return info.param.title; });

struct Decoding {
  const char* title;
  std::string stream;
  ReceiveMode mode;
  ReceiveEnd end;
  std::vector<Taken> files;
  /// What the receive must leave unread on the line, for the next choice.
  std::string left = "";
  /// A name the receive is told to refuse.
  std::string refused = "";
  /// The error the receive gives, for an end that gives one.
  std::string error = "";
};

class Z88Decoding : public testing::TestWithParam<Decoding> {};

TEST_P(Z88Decoding, HandsOnTheFilesAndEndsWhereTheZ88Does) {
  const Decoding& c = GetParam();
  MemorySource source(c.stream);
  Taker taker(c.refused);
  const ReceiveResult result = z88sim::receive_z88_stream(source, c.mode, taker);
  EXPECT_EQ(result.end, c.end) << result.error;
  EXPECT_EQ(taker.files, c.files);
  ASSERT_TRUE(c.stream.ends_with(c.left));
  EXPECT_EQ(source.consumed(), c.stream.size() - c.left.size());
  if (!c.error.empty()) {
    EXPECT_EQ(result.error, c.error);
  }
}

const std::string kFortyNine(49, 'N');
const std::string kFifty(50, 'N');

INSTANTIATE_TEST_SUITE_P(
    Streams, Z88Decoding,
    testing::Values(
        Decoding{"EveryByteValueTheEncoderSends",
                 std::string(kPowerUp) + z88sim::z88_file(":RAM.0/ALL", every_byte_value(), true) +
                     z88sim::z88_file(":RAM.0/EMPTY", "", true) + z88sim::z88_end_of_batch(true),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{":RAM.0/ALL", every_byte_value()}, {":RAM.0/EMPTY", ""}}},
        // 0xE9 arrives as 0x69; 0x9B is ESC and 0xC5 is E once bit 7 is gone.
        Decoding{"EveryByteMaskedToSevenBits",
                 "\x1bNA\x1b"
                 "F\xE9x\x9B\xC5",
                 ReceiveMode::kSingle,
                 ReceiveEnd::kFileEnded,
                 {{"A", "\x69x", 3}}},
        Decoding{"NoMaskedBytesCountedOutsideFiles",
                 "\xFF\x11\x1bNA\x1b"
                 "Fx\x1b"
                 "E\xFF\x1bZ",
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "x"}}},
        Decoding{"LetterAfterEscInEitherCase",
                 "\x1bnA\x1b"
                 "fa\x1b"
                 "b4a\x1b"
                 "bFf\x1b"
                 "e\x1bNB\x1b"
                 "F\x1bz",
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "a\x4a\xff"}, {"B", ""}}},
        Decoding{"DataBeforeTheFirstNameDiscarded",
                 "noise\x11\x1b"
                 "B41\x1bNA\x1b"
                 "Fx\x1bZ",
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "x"}}},
        // What a batch that ended early left on the line: the rest of a file.
        Decoding{"EscEBeforeANameEndsABatchReceive",
                 "rest\x1b"
                 "E\x1bNA\x1b"
                 "Fx\x1bZ",
                 ReceiveMode::kBatch,
                 ReceiveEnd::kEndOfFile,
                 {},
                 "\x1bNA\x1b"
                 "Fx\x1bZ"},
        Decoding{"EscEBeforeANameSkippedByAReceive",
                 "rest\x1b"
                 "E\x1bNA\x1b"
                 "Fx\x1b"
                 "E",
                 ReceiveMode::kSingle,
                 ReceiveEnd::kFileEnded,
                 {{"A", "x"}}},
        Decoding{"NameOfFortyNineCharacters",
                 "\x1bN" + kFortyNine +
                     "\x1b"
                     "F\x1bZ",
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{kFortyNine, ""}}},
        Decoding{"NameOfFiftyCharactersReadNoFurther",
                 "\x1bN" + kFifty +
                     "N\x1b"
                     "Fx\x1bZ",
                 ReceiveMode::kBatch,
                 ReceiveEnd::kNameTooLong,
                 {},
                 "N\x1b"
                 "Fx\x1bZ",
                 "",
                 kFifty},
        Decoding{"RefusedNameEndsABatchLeavingItsDataOnTheLine",
                 "\x1bNA\x1b"
                 "Fx\x1b"
                 "E\x1bNNO\x1b"
                 "Fy\x1b"
                 "E\x1bNC\x1b"
                 "Fz\x1bZ",
                 ReceiveMode::kBatch,
                 ReceiveEnd::kRefused,
                 {{"A", "x"}},
                 "y\x1b"
                 "E\x1bNC\x1b"
                 "Fz\x1bZ",
                 "NO",
                 "NO"},
        Decoding{"ReceiveEndsAtTheFirstFileAndReadsNoFurther",
                 "\x1bNA\x1b"
                 "Fx\x1b"
                 "E\x1bNB\x1b"
                 "Fy\x1b"
                 "E\x1bZ",
                 ReceiveMode::kSingle,
                 ReceiveEnd::kFileEnded,
                 {{"A", "x"}},
                 "\x1bNB\x1b"
                 "Fy\x1b"
                 "E\x1bZ"},
        Decoding{"EscZEndsAFileAndTheBatchTogether",
                 "\x1bNA\x1b"
                 "Fx\x1bZ",
                 ReceiveMode::kSingle,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "x"}}},
        Decoding{"BatchReceiveGoesOnThroughEscE",
                 "\x1bNA\x1b"
                 "Fx\x1b"
                 "E\x11\x1bNB\x1b"
                 "Fy\x1b"
                 "E\x11\x1bZ",
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "x"}, {"B", "y"}}}),
    [](const testing::TestParamInfo<Decoding>& info) { return info.param.title; });

struct BadStream {
  const char* title;
  std::string stream;
};

class Z88DataError : public testing::TestWithParam<BadStream> {};

TEST_P(Z88DataError, EndsTheReceiveKeepingOnlyTheFilesBefore) {
  const Received received = receive(
      "\x1bNGOOD\x1b"
      "Fok\x1b"
      "E" +
      GetParam().stream + "\x1bZ");
  EXPECT_EQ(received.result.end, ReceiveEnd::kDataError);
  EXPECT_FALSE(received.result.error.empty());
  EXPECT_EQ(received.files, (std::vector<Taken>{{"GOOD", "ok"}}));
}

INSTANTIATE_TEST_SUITE_P(Streams, Z88DataError,
                         testing::Values(BadStream{"NameNotEndedByF",
                                                   "\x1bNA\x1b"
                                                   "Ex"},
                                         BadStream{"NameEndedByEscEsc",
                                                   "\x1bNA\x1b\x1b"
                                                   "F"},
                                         BadStream{"EscapedByteWithNonHexDigit",
                                                   "\x1bNA\x1b"
                                                   "F\x1b"
                                                   "B4G"},
                                         BadStream{"EscapedByteWithPunctuation",
                                                   "\x1bNA\x1b"
                                                   "F\x1b"
                                                   "B:0"},
                                         BadStream{"UnknownLetterInData",
                                                   "\x1bNA\x1b"
                                                   "F\x1bQ"},
                                         BadStream{"NameInsideData",
                                                   "\x1bNA\x1b"
                                                   "Fx\x1bNB\x1b"
                                                   "F"}),
                         [](const testing::TestParamInfo<BadStream>& info) {
                           return info.param.title;
                         });

class Z88LineClosed : public testing::TestWithParam<std::string> {};

TEST_P(Z88LineClosed, IsReportedAndTheUnfinishedFileDropped) {
  const Received received = receive(GetParam());
  EXPECT_EQ(received.result.end, ReceiveEnd::kLineClosed);
  EXPECT_TRUE(received.files.empty());
}

INSTANTIATE_TEST_SUITE_P(Streams, Z88LineClosed,
                         testing::Values("", "noise\x1b", "\x1bNA", "\x1bNA\x1b",
                                         "\x1bNA\x1b"
                                         "Fdata",
                                         "\x1bNA\x1b"
                                         "F\x1b",
                                         "\x1bNA\x1b"
                                         "F\x1b"
                                         "B4"));

}  // namespace
