// The simulated Z88's own encoder and decoder, on in-memory data.

#include <gtest/gtest.h>

#include <string>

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

ReceiveResult receive(std::string_view stream, ReceiveMode mode = ReceiveMode::kBatch) {
  MemorySource source(stream);
  return z88sim::receive_z88_stream(source, mode);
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

TEST(Z88Encoder, FramesAFileWithAStrayXonBeforeIt) {
  EXPECT_EQ(z88sim::z88_file(":RAM.0/LETTERS/NOTE.TXT", "hi\r\x01", true),
            "\x11\x1bN:RAM.0/LETTERS/NOTE.TXT\x1b"
            "Fhi\r\x1b"
            "B01\x1b"
            "E");
  EXPECT_EQ(z88sim::z88_file("A", "", false),
            "\x1bNA\x1b"
            "F\x1b"
            "E");
}

TEST(Z88Encoder, EscapesNameBytesByTheSameRule) {
  EXPECT_EQ(z88sim::z88_file("\xE9", "", false),
            "\x1bN\x1b"
            "BE9\x1b"
            "F\x1b"
            "E");
}

TEST(Z88Encoder, EndsABatchAndAPrintout) {
  EXPECT_EQ(z88sim::z88_end_of_batch(true), "\x11\x1bZ");
  EXPECT_EQ(z88sim::z88_end_of_batch(false), "\x1bZ");
  EXPECT_EQ(z88sim::z88_printout("a\x1b"
                                 "Eb"),
            "a\x1b"
            "Eb\x1b\x1b");
  EXPECT_EQ(kPowerUp, "\xFF\x11");
}

TEST(Z88Decoder, TakesBackEveryByteValueTheEncoderSends) {
  const std::string data = every_byte_value();
  ReceiveResult result =
      receive(std::string(kPowerUp) + z88sim::z88_file(":RAM.0/ALL", data, true) +
              z88sim::z88_file(":RAM.0/EMPTY", "", true) + z88sim::z88_end_of_batch(true));
  EXPECT_EQ(result.end, ReceiveEnd::kBatchEnded) << result.error;
  ASSERT_EQ(result.files.size(), 2u);
  EXPECT_EQ(result.files[0].name, ":RAM.0/ALL");
  EXPECT_EQ(result.files[0].data, data);
  EXPECT_EQ(result.files[0].masked_bytes, 0u);
  EXPECT_EQ(result.files[1].data, "");
}

TEST(Z88Decoder, MasksEveryByteToSevenBits) {
  // 0xE9 arrives as 0x69; 0x9B is ESC and 0xC5 is E once bit 7 is gone.
  ReceiveResult result = receive(
      "\x1bNA\x1b"
      "F\xE9x\x9B\xC5",
      ReceiveMode::kSingle);
  EXPECT_EQ(result.end, ReceiveEnd::kFileEnded) << result.error;
  ASSERT_EQ(result.files.size(), 1u);
  EXPECT_EQ(result.files[0].data, "\x69x");
  EXPECT_EQ(result.files[0].masked_bytes, 3u);
}

TEST(Z88Decoder, CountsNoMaskedBytesOutsideFiles) {
  ReceiveResult result = receive(
      "\xFF\x11\x1bNA\x1b"
      "Fx\x1b"
      "E\xFF\x1bZ");
  ASSERT_EQ(result.files.size(), 1u);
  EXPECT_EQ(result.files[0].masked_bytes, 0u);
}

TEST(Z88Decoder, TakesTheLetterAfterEscInEitherCase) {
  ReceiveResult result = receive(
      "\x1bnA\x1b"
      "fa\x1b"
      "b4a\x1b"
      "bFf\x1b"
      "e\x1bNB\x1b"
      "F\x1bz");
  EXPECT_EQ(result.end, ReceiveEnd::kBatchEnded) << result.error;
  ASSERT_EQ(result.files.size(), 2u);
  EXPECT_EQ(result.files[0].data, "a\x4a\xff");
  EXPECT_EQ(result.files[1].name, "B");
}

TEST(Z88Decoder, DiscardsDataBeforeTheFirstName) {
  ReceiveResult result = receive(
      "noise\x11\x1b"
      "E\x1b"
      "B41\x1bNA\x1b"
      "Fx\x1bZ");
  EXPECT_EQ(result.end, ReceiveEnd::kBatchEnded) << result.error;
  ASSERT_EQ(result.files.size(), 1u);
  EXPECT_EQ(result.files[0].data, "x");
}

TEST(Z88Decoder, TakesANameOfFiftyBytes) {
  const std::string name(50, 'N');
  ReceiveResult result = receive("\x1bN" + name +
                                 "\x1b"
                                 "F\x1bZ");
  EXPECT_EQ(result.end, ReceiveEnd::kBatchEnded) << result.error;
  ASSERT_EQ(result.files.size(), 1u);
  EXPECT_EQ(result.files[0].name, name);
}

struct BadStream {
  const char* title;
  std::string stream;
};

class Z88DataError : public testing::TestWithParam<BadStream> {};

TEST_P(Z88DataError, EndsTheReceiveKeepingOnlyTheFilesBefore) {
  ReceiveResult result = receive(
      "\x1bNGOOD\x1b"
      "Fok\x1b"
      "E" +
      GetParam().stream + "\x1bZ");
  EXPECT_EQ(result.end, ReceiveEnd::kDataError);
  EXPECT_FALSE(result.error.empty());
  ASSERT_EQ(result.files.size(), 1u);
  EXPECT_EQ(result.files[0].name, "GOOD");
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Z88DataError,
    testing::Values(BadStream{"NameOfFiftyOneBytes", "\x1bN" + std::string(51, 'N') +
                                                         "\x1b"
                                                         "F"},
                    BadStream{"NameNotEndedByF",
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
    [](const testing::TestParamInfo<BadStream>& info) { return info.param.title; });

TEST(Z88Decoder, SingleReceiveEndsAtTheFirstFileAndReadsNoFurther) {
  const std::string first =
      "\x1bNA\x1b"
      "Fx\x1b"
      "E";
  const std::string stream = first +
                             "\x1bNB\x1b"
                             "Fy\x1b"
                             "E\x1bZ";
  MemorySource source(stream);
  ReceiveResult result = z88sim::receive_z88_stream(source, ReceiveMode::kSingle);
  EXPECT_EQ(result.end, ReceiveEnd::kFileEnded);
  ASSERT_EQ(result.files.size(), 1u);
  EXPECT_EQ(source.consumed(), first.size());
}

TEST(Z88Decoder, EscZEndsAFileAndTheBatchTogether) {
  ReceiveResult result = receive(
      "\x1bNA\x1b"
      "Fx\x1bZ",
      ReceiveMode::kSingle);
  EXPECT_EQ(result.end, ReceiveEnd::kBatchEnded);
  ASSERT_EQ(result.files.size(), 1u);
  EXPECT_EQ(result.files[0].data, "x");
}

TEST(Z88Decoder, BatchReceiveGoesOnThroughEscE) {
  ReceiveResult result = receive(
      "\x1bNA\x1b"
      "Fx\x1b"
      "E\x11\x1bNB\x1b"
      "Fy\x1b"
      "E\x11\x1bZ");
  EXPECT_EQ(result.end, ReceiveEnd::kBatchEnded);
  ASSERT_EQ(result.files.size(), 2u);
  EXPECT_EQ(result.files[1].data, "y");
}

class Z88LineClosed : public testing::TestWithParam<std::string> {};

TEST_P(Z88LineClosed, IsReportedAndTheUnfinishedFileDropped) {
  ReceiveResult result = receive(GetParam());
  EXPECT_EQ(result.end, ReceiveEnd::kLineClosed);
  EXPECT_TRUE(result.files.empty());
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

TEST(Z88FileStore, SendsAHostFileUnderItsBaseNameOnTheRamDevice) {
  EXPECT_EQ(z88sim::default_z88_name("/home/me/notes/todo.txt"), ":RAM.0/todo.txt");
  EXPECT_EQ(z88sim::default_z88_name("NOTE.TXT"), ":RAM.0/NOTE.TXT");
}

}  // namespace
