#include "codec/codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/byte_source.h"
#include "codec/stream.h"
#include "harness/bytes.h"
#include "harness/in_process.h"

namespace {

using z88test::esc;

// Runs `action` with keys waiting on the keyboard, so that any error screen
// is dismissed at once, and returns what was shown.
template <typename Action>
std::string shown_while(Action action) {
  z88test::PipeKeyboard keyboard(std::string(64, 'k'));
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

size_t error_screens(const std::string& shown) {
  size_t count = 0;
  for (size_t at = shown.find("VARKEL - Error number "); at != std::string::npos;
       at = shown.find("VARKEL - Error number ", at + 1)) {
    ++count;
  }
  return count;
}

constexpr const char* kBadStructure =
    "VARKEL - Error number 200\nUnable to process batch file - bad file structure\n";

struct DecodeCase {
  const char* name;
  std::string bytes;
  int result;
  bool reports_bad_structure;
  size_t consumed;
};

void PrintTo(const DecodeCase& test, std::ostream* out) { *out << test.name; }

class Decoder : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decoder, GivesTheResultReportsOnlyBadEscapesAndTakesOnlyItsBytes) {
  const DecodeCase& test = GetParam();
  MemorySource source(test.bytes);
  int result = 0;
  const std::string shown = shown_while([&] { result = next_decoded_byte(source); });
  EXPECT_EQ(result, test.result);
  EXPECT_EQ(error_screens(shown), test.reports_bad_structure ? 1u : 0u) << shown;
  if (test.reports_bad_structure) {
    EXPECT_NE(shown.find(kBadStructure), std::string::npos);
  }
  EXPECT_EQ(source.consumed(), test.consumed);
}

// Each case that need not reach the end of its source carries a trailing
// byte, which must be left unread.
const DecodeCase kDecodeCases[] = {
    // Plain bytes come as they are.
    {"PlainLetter", "Ax", 0x41, false, 1},
    {"PlainNul", std::string("\0x", 2), 0x00, false, 1},
    {"PlainCr", "\rx", CR, false, 1},
    {"PlainHighByte",
     "\xff"
     "x",
     0xFF, false, 1},
    {"EndOfSource", "", END_OF_FILE, false, 0},
    // Well-formed escaped bytes.
    {"Escaped41", esc("B41") + "x", 0x41, false, 4},
    {"EscapedFF", esc("BFF") + "x", 0xFF, false, 4},
    {"Escaped00", esc("B00") + "x", 0x00, false, 4},
    {"EscapedEsc", esc("B1B") + "x", ESC, false, 4},
    {"EscapedE9", esc("BE9") + "x", 0xE9, false, 4},
    {"EscapedCr", esc("B0D") + "x", CR, false, 4},
    // Digits outside 0-9 and A-F give what the digit rule yields, unchecked.
    {"LowerCaseHigh", esc("Ba0") + "x", 672, false, 4},
    {"LowerCaseBoth", esc("Bff") + "x", 47 * 16 + 47, false, 4},
    {"ColonCountsThree", esc("B:0") + "x", 0x30, false, 4},
    {"AtSignCountsNine", esc("B@@") + "x", 9 * 16 + 9, false, 4},
    {"GCountsSixteen", esc("BG0") + "x", 256, false, 4},
    {"HighestByteDigits", esc("B\xff\xff") + "x", 200 * 16 + 200, false, 4},
    {"SlashGivesEndOfFileSilently", esc("B0/") + "x", -1, false, 4},
    {"DotGivesEndOfBatchSilently", esc("B0.") + "x", -2, false, 4},
    {"DashGivesBadEscapeSilently", esc("B0-") + "x", -3, false, 4},
    {"BothBelowZero", esc("B//") + "x", -1 * 16 - 1, false, 4},
    {"NulDigits", esc(std::string("B\0\0", 3)) + "x", -48 * 16 - 48, false, 4},
    // The other sequences.
    {"EndOfData", esc("E") + "x", END_OF_FILE, false, 2},
    {"EndOfBatch", esc("Z") + "x", END_OF_BATCH, false, 2},
    {"StartOfNameInData", esc("N") + "x", BAD_ESCAPE, true, 2},
    {"StartOfDataInData", esc("F") + "x", BAD_ESCAPE, true, 2},
    {"EscEsc", esc("\x1b") + "x", BAD_ESCAPE, true, 2},
    {"LowerCaseB", esc("b41") + "x", BAD_ESCAPE, true, 2},
    {"LowerCaseE", esc("e") + "x", BAD_ESCAPE, true, 2},
    {"LowerCaseZ", esc("z") + "x", BAD_ESCAPE, true, 2},
    // The source ends inside a sequence.
    {"EndsAfterEsc", esc(""), BAD_ESCAPE, true, 1},
    {"EndsAfterB", esc("B"), BAD_ESCAPE, true, 2},
    {"EndsAfterHighDigit", esc("B4"), BAD_ESCAPE, true, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, Decoder, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

TEST(Decoder, DecodesAMixedStreamInOrder) {
  const std::string bytes = "hi" + esc("B0D") + "\r\n" + esc("BE9") + esc("B1B") + esc("E") + "x";
  MemorySource source(bytes);
  std::vector<int> results;
  const std::string shown = shown_while([&] {
    for (int c = 0; c >= 0;) results.push_back(c = next_decoded_byte(source));
  });
  EXPECT_EQ(results, (std::vector<int>{'h', 'i', CR, CR, LF, 0xE9, ESC, END_OF_FILE}));
  EXPECT_EQ(error_screens(shown), 0u);
  EXPECT_EQ(source.consumed(), bytes.size() - 1);
}

TEST(Decoder, KeepsGivingEndOfFileSilentlyOnceTheSourceHasEnded) {
  MemorySource source("a");
  std::vector<int> results;
  const std::string shown = shown_while([&] {
    for (int i = 0; i < 4; ++i) results.push_back(next_decoded_byte(source));
  });
  EXPECT_EQ(results, (std::vector<int>{'a', END_OF_FILE, END_OF_FILE, END_OF_FILE}));
  EXPECT_EQ(error_screens(shown), 0u);
}

struct HeaderCase {
  const char* name;
  std::string bytes;  // what follows ESC N
  std::string header_name;
  std::string host_file_name;
  size_t consumed;
};

void PrintTo(const HeaderCase& test, std::ostream* out) { *out << test.name; }

class HeaderName : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderName, KeepsTheNameAndItsLastComponentAndStopsAtTheClosingEsc) {
  const HeaderCase& test = GetParam();
  // A long name left in the buffers shows that each read fills them afresh.
  const std::string stale(300, 'q');
  MemorySource earlier(stale);
  HeaderBuffers buffers;
  read_header_name(earlier, buffers);
  MemorySource source(test.bytes);
  read_header_name(source, buffers);
  EXPECT_EQ(std::string(buffers.header_name), test.header_name);
  EXPECT_EQ(std::string(buffers.host_file_name), test.host_file_name);
  EXPECT_EQ(source.consumed(), test.consumed);
}

const std::string kLongest(255, 'L');

const HeaderCase kHeaderCases[] = {
    {"Path", "DIR/SUB/LETTER.TXT" + esc("F"), "DIR/SUB/LETTER.TXT", "LETTER.TXT", 19},
    {"Z88Name", ":RAM.0/LETTERS/NOTE.TXT" + esc("F"), ":RAM.0/LETTERS/NOTE.TXT", "NOTE.TXT", 24},
    {"NoSlash", "PLAIN.TXT" + esc("F"), "PLAIN.TXT", "PLAIN.TXT", 10},
    {"EndsInSlash", "DIR/" + esc("F"), "DIR/", "", 5},
    {"OnlySlash", "/" + esc("F"), "/", "", 2},
    {"Empty", esc("F"), "", "", 1},
    {"DotDotComponent", "A/.." + esc("F"), "A/..", "..", 5},
    {"HighBytesKept", "A/\x80\xff" + esc("F"), "A/\x80\xff", "\x80\xff", 5},
    {"SourceEndsInName", "DIR/NAME", "DIR/NAME", "NAME", 8},
    {"SourceEndsAtOnce", "", "", "", 0},
    {"Longest", kLongest + esc("F"), kLongest, kLongest, 256},
    {"OneTooLong", kLongest + "M" + esc("F"), kLongest, kLongest, 257},
    {"FarTooLong", std::string(1000, 'x') + esc("F"), std::string(255, 'x'), std::string(255, 'x'),
     1001},
    {"SlashesPastTheLimitAreDropped",
     std::string(200, 'a') + "/" + std::string(100, 'b') + "/C" + esc("F"),
     std::string(200, 'a') + "/" + std::string(54, 'b'), std::string(54, 'b'), 304},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeaderName, testing::ValuesIn(kHeaderCases),
                         [](const testing::TestParamInfo<HeaderCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
