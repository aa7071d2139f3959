// The simulated Z88's own encoder and decoder, on in-memory data.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "codec/byte_source.h"
#include "harness/bytes.h"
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
using z88test::stream;

// A file the decoder must have handed on whole: its name, its data, and
// how many of its bytes came with bit 7 set.
struct Stored {
  std::string name;
  std::string data;
  // Counts bytes whose bit 7 was set as they came off the line. Table rows that leave it out
  // therefore assert that none was: a byte such as 0xFF that arrives as the escape ^bFf is
  // seven-bit on the line and adds nothing.
  size_t masked = 0;
  // Compares all three fields, so comparing two vectors of Stored checks number, order, names,
  // data and masked counts at once.
  bool operator==(const Stored&) const = default;
};

// gtest finds this operator when a comparison fails. PrintToString quotes the strings and escapes
// control bytes, which would otherwise reach the terminal raw in the failure message.
std::ostream& operator<<(std::ostream& out, const Stored& file) {
  return out << "{" << testing::PrintToString(file.name) << ", "
             << testing::PrintToString(file.data) << ", " << file.masked << "}";
}

// Takes every name but `refused`, keeping the files that come whole.
class Taker : public z88sim::FileTaker {
 public:
  explicit Taker(std::string refused = "") : refused_(std::move(refused)) {}
  // The comparison is exact and case-sensitive. Returning false makes the decoder end the receive
  // with kRefused, while the files taken earlier stay in `files`.
  bool take_name(const std::string& name) override { return name != refused_; }
  // Appends in the order the decoder hands files on, which the expected lists in the tables rely
  // on.
  void take_file(z88sim::ReceivedFile file) override {
    files.push_back({file.name, file.data, file.masked_bytes});
  }
  std::vector<Stored> files;

 private:
  std::string refused_;
};

// A Batch receive of `line` that takes every name.
ReceiveResult receive(std::string_view line, Taker& taker) {
  // The caller may pass a temporary string, as Z88DataError does: it lives until the whole call
  // expression ends, so it outlasts this source.
  MemorySource source(line);
  // Batch mode lets the stream go on past the ESC E that ends a file, which the tests that put a
  // good file before a bad one need.
  return z88sim::receive_z88_stream(source, ReceiveMode::kBatch, taker);
}

// One byte and the exact text the encoder must append for it.
struct EncodedByte {
  // An int, so that values up to 0xFF can stand in braces; with a plain signed char, 0xE9 would be
  // a narrowing error.
  int byte;
  // A C string is enough even for the byte 0x00, because that byte goes out as the four characters
  // ESC, B, 0, 0 and never as a raw NUL.
  const char* line;
};

class Z88Encoder : public testing::TestWithParam<EncodedByte> {};

TEST_P(Z88Encoder, SendsPrintableCrLfTabPlainAndEverythingElseEscaped) {
  std::string out;
  // The encoder appends to `out` and does not replace it, so the string starts empty here and
  // afterwards holds this byte's encoding alone.
  append_as_z88_sends(out, static_cast<unsigned char>(GetParam().byte));
  EXPECT_EQ(out, GetParam().line);
}

// The values sit on both sides of each boundary: 0x1F is escaped and space is not, ~ is plain and
// 0x7F is escaped. The two digits are upper-case hex, so 0x0C becomes ESC B0C. The literals are
// split after \x1b because a hex escape takes in every hex digit that follows: written in one
// piece, the B and the digits would become part of the escape.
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

// What the encoder puts on the line for a file, a batch's end and a printout.
struct Sent {
  const char* title;
  // Built by calling the encoder while the table is set up, so the test body has only the
  // comparison left to do.
  std::string made;
  std::string line;
};

class Z88Sends : public testing::TestWithParam<Sent> {};

// Both sides are std::string, so length counts as well, and a byte too many at the end fails the
// test.
TEST_P(Z88Sends, TheBytesThePopdownPutsOnTheLine) { EXPECT_EQ(GetParam().made, GetParam().line); }

// In stream() text, ^ stands for ESC. The last argument of z88_file and the argument of
// z88_end_of_batch put an XON, 0x11, in front of everything else. Names pass through the same
// escaping as data, so 0xE9 becomes ^BE9 in a name too. A printout is different: its text is
// already a printer stream, so the ^E inside it goes out as it is and only ^^ is added at the end.
INSTANTIATE_TEST_SUITE_P(
    Streams, Z88Sends,
    testing::Values(
        Sent{"FileAfterAStrayXon", z88sim::z88_file(":RAM.0/LETTERS/NOTE.TXT", "hi\r\x01", true),
             "\x11" + stream("^N:RAM.0/LETTERS/NOTE.TXT^Fhi\r^B01^E")},
        Sent{"EmptyFile", z88sim::z88_file("A", "", false), stream("^NA^F^E")},
        Sent{"NameEscapedByTheDataRule", z88sim::z88_file("\xE9", "", false), stream("^N^BE9^F^E")},
        Sent{"BatchEndAfterAStrayXon", z88sim::z88_end_of_batch(true), "\x11" + stream("^Z")},
        Sent{"BatchEnd", z88sim::z88_end_of_batch(false), stream("^Z")},
        Sent{"PrintoutEndedByEscEsc", z88sim::z88_printout(stream("a^Eb")), stream("a^Eb^^")},
        Sent{"PowerUp", std::string(kPowerUp), "\xFF\x11"}),
    [](const testing::TestParamInfo<Sent>& case_info) { return case_info.param.title; });

// A stream on the line, how the decoder's receive of it ends, the files it
// hands on, and how many of the bytes it leaves on the line for the next
// choice; with a name the receive is told to refuse, and the error the end
// gives where it names one.
struct Received {
  const char* title;
  std::string line;
  ReceiveMode mode;
  // How the receive must end. ESC Z gives kBatchEnded even in a single receive, where ESC E gives
  // kFileEnded.
  ReceiveEnd end;
  std::vector<Stored> files;
  // Counted from the end of the stream. In the single receive of ^NA^Fx^E^NB^Fy^E^Z the first file
  // takes 8 of the 18 bytes, so 10 are left.
  size_t left_on_line = 0;
  std::string refused = "";
  // Where a row leaves this empty, the error text goes unchecked. For a refused name it is that
  // name, and for one that is too long it is the 50 characters read so far.
  std::string error = "";
};

class Z88Receives : public testing::TestWithParam<Received> {};

TEST_P(Z88Receives, TheFilesThatArrivedWhole) {
  const Received& test = GetParam();
  // Made here and not through receive(), because the mode varies by row and the source is asked
  // afterwards how much was read.
  MemorySource source(test.line);
  Taker taker(test.refused);
  ReceiveResult result = z88sim::receive_z88_stream(source, test.mode, taker);
  EXPECT_EQ(result.end, test.end) << result.error;
  EXPECT_EQ(taker.files, test.files);
  // Pins that the decoder reads no byte beyond the one that decides the end. A decoder that read
  // ahead would swallow the start of what the next choice has to receive.
  EXPECT_EQ(source.consumed(), test.line.size() - test.left_on_line);
  if (!test.error.empty()) {
    EXPECT_EQ(result.error, test.error);
  }
}

// Limits worth knowing before changing a row: a name may have 49 characters, and the 50th ends the
// receive at once, leaving the 51st N and ^Fx^Z, 6 bytes, unread. A refusal comes after the name's
// ^F and before any data, so y is still on the line. In the masked row the count is 3 because the
// two bytes that form the closing ESC E count along with 0xE9. XON bytes between files, and
// escaped bytes before the first name, are skipped.
INSTANTIATE_TEST_SUITE_P(
    Streams, Z88Receives,
    testing::Values(
        Received{"EveryByteValueTheEncoderSends",
                 std::string(kPowerUp) + z88sim::z88_file(":RAM.0/ALL", every_byte_value(), true) +
                     z88sim::z88_file(":RAM.0/EMPTY", "", true) + z88sim::z88_end_of_batch(true),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{":RAM.0/ALL", every_byte_value()}, {":RAM.0/EMPTY", ""}}},
        // 0xE9 arrives as 0x69; 0x9B is ESC and 0xC5 is E once bit 7 is gone.
        Received{"EveryByteMaskedToSevenBits",
                 stream("^NA^F\xE9x\x9B\xC5"),
                 ReceiveMode::kSingle,
                 ReceiveEnd::kFileEnded,
                 {{"A", "\x69x", 3}}},
        Received{"NoMaskedBytesCountedOutsideFiles",
                 "\xFF\x11" + stream("^NA^Fx^E\xFF^Z"),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "x"}}},
        Received{"TheLetterAfterEscInEitherCase",
                 stream("^nA^fa^b4a^bFf^e^NB^F^z"),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "a\x4a\xff"}, {"B", ""}}},
        Received{"DataBeforeTheFirstNameDiscarded",
                 stream("noise\x11^B41^NA^Fx^Z"),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "x"}}},
        // What a batch that ended early left on the line: the rest of a file.
        Received{"EscEBeforeANameEndsABatchReceive",
                 stream("rest^E^NA^Fx^Z"),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kEndOfFile,
                 {},
                 stream("^NA^Fx^Z").size()},
        Received{"EscEBeforeANameSkippedByAReceive",
                 stream("rest^E^NA^Fx^E"),
                 ReceiveMode::kSingle,
                 ReceiveEnd::kFileEnded,
                 {{"A", "x"}}},
        Received{"NameOfFortyNineCharacters",
                 stream("^N" + std::string(49, 'N') + "^F^Z"),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{std::string(49, 'N'), ""}}},
        Received{"NameOfFiftyCharactersReadNoFurther",
                 stream("^N" + std::string(51, 'N') + "^Fx^Z"),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kNameTooLong,
                 {},
                 stream("N^Fx^Z").size(),
                 "",
                 std::string(50, 'N')},
        Received{"RefusedNameEndsABatchLeavingItsDataOnTheLine",
                 stream("^NA^Fx^E^NNO^Fy^E^NC^Fz^Z"),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kRefused,
                 {{"A", "x"}},
                 stream("y^E^NC^Fz^Z").size(),
                 "NO",
                 "NO"},
        Received{"SingleReceiveEndsAtTheFirstFileAndReadsNoFurther",
                 stream("^NA^Fx^E^NB^Fy^E^Z"),
                 ReceiveMode::kSingle,
                 ReceiveEnd::kFileEnded,
                 {{"A", "x"}},
                 stream("^NB^Fy^E^Z").size()},
        Received{"EscZEndsAFileAndTheBatchTogether",
                 stream("^NA^Fx^Z"),
                 ReceiveMode::kSingle,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "x"}}},
        Received{"BatchReceiveGoesOnThroughEscE",
                 stream("^NA^Fx^E\x11^NB^Fy^E\x11^Z"),
                 ReceiveMode::kBatch,
                 ReceiveEnd::kBatchEnded,
                 {{"A", "x"}, {"B", "y"}}}),
    [](const testing::TestParamInfo<Received>& case_info) { return case_info.param.title; });

// A faulty piece of stream, which the test sets between one good file and an ESC Z.
struct BadStream {
  const char* title;
  std::string stream;
};

class Z88DataError : public testing::TestWithParam<BadStream> {};

TEST_P(Z88DataError, EndsTheReceiveKeepingOnlyTheFilesBefore) {
  Taker taker;
  // The good file before the fault shows that an error does not take back what was already handed
  // on. The literals break before F and E because both are hex digits and would extend \x1b.
  ReceiveResult result = receive(
      "\x1bNGOOD\x1b"
      "Fok\x1b"
      "E" +
          GetParam().stream + "\x1bZ",
      taker);
  // With ESC Z closing the stream, a decoder that overlooked the fault could run on to a batch
  // end, so this result has to come from the fault itself.
  EXPECT_EQ(result.end, ReceiveEnd::kDataError);
  // Only the presence of a message is required; its wording may change freely.
  EXPECT_FALSE(result.error.empty());
  // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
  // the comma between name and data would otherwise split the macro's arguments.
  EXPECT_EQ(taker.files, (std::vector<Stored>{{"GOOD", "ok"}}));
}

// Each piece breaks one rule of the format. The colon in B:0 comes right after 9 in ASCII, so it
// catches a digit check whose upper bound is one too high. In NameInsideData file A already has
// data when a second ESC N arrives, and it must be dropped, not treated as finished.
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
                         [](const testing::TestParamInfo<BadStream>& case_info) {
                           return case_info.param.title;
                         });

class Z88LineClosed : public testing::TestWithParam<std::string> {};

// A line that runs out is told apart from a malformed one: the bytes so far were valid, so the end
// is kLineClosed and not kDataError.
TEST_P(Z88LineClosed, IsReportedAndTheUnfinishedFileDropped) {
  Taker taker;
  ReceiveResult result = receive(GetParam(), taker);
  EXPECT_EQ(result.end, ReceiveEnd::kLineClosed);
  EXPECT_TRUE(taker.files.empty());
}

// The streams stop in every state the decoder can wait in: before any byte, after an ESC outside a
// file, within a name, after an ESC in a name, within data, after an ESC in data, and between the
// two hex digits of an escaped byte.
INSTANTIATE_TEST_SUITE_P(Streams, Z88LineClosed,
                         testing::Values("", "noise\x1b", "\x1bNA", "\x1bNA\x1b",
                                         "\x1bNA\x1b"
                                         "Fdata",
                                         "\x1bNA\x1b"
                                         "F\x1b",
                                         "\x1bNA\x1b"
                                         "F\x1b"
                                         "B4"));

// Everything up to the last slash goes, a path without a slash is kept whole, and the case of the
// letters does not change.
TEST(Z88FileStore, SendsAHostFileUnderItsBaseNameOnTheRamDevice) {
  EXPECT_EQ(z88sim::default_z88_name("/home/me/notes/todo.txt"), ":RAM.0/todo.txt");
  EXPECT_EQ(z88sim::default_z88_name("NOTE.TXT"), ":RAM.0/NOTE.TXT");
}

}  // namespace
