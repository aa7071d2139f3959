// The two judgements the line check makes on plain values: what the modem
// lines mean for a Z88, and whether the bytes that came are the Z88's.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/header_watch.h"
#include "check/modem_lines.h"
#include "codec/byte_source.h"
#include "harness/bytes.h"

namespace {

using z88test::stream;
using z88test::z88_file;

struct ModemCase {
  const char* name;
  ModemLines lines;
  Flow flow;
  std::vector<std::string> text;
};

void PrintTo(const ModemCase& c, std::ostream* out) { *out << c.name; }

class ModemLinesMeaning : public testing::TestWithParam<ModemCase> {};

TEST_P(ModemLinesMeaning, SaysWhatTheLinesMeanForAZ88) {
  EXPECT_EQ(describe_modem_lines(GetParam().lines, GetParam().flow), GetParam().text);
}

const char* const kNotUsed = "DSR and DCD are not used by the transfer.";
// What an unconnected or emulated port may show as well.
const char* const kCtsHigh =
    "CTS high: the handshake line is up (as a Z88 that is switched on holds it).";
const char* const kCtsLow =
    "CTS low: the Z88 is off, not connected, or the cable has no handshake lines.";
const char* const kLoopPins =
    "For a cable without handshake lines, join pins 5, 8 and 9 of the Z88's connector";

INSTANTIATE_TEST_SUITE_P(
    Cases, ModemLinesMeaning,
    testing::Values(
        ModemCase{"NoModemLines",
                  {false, true, true, true},
                  Flow::kRtsCts,
                  {"No modem lines to read: the device is a pseudo-terminal or has none."}},
        ModemCase{"CtsHigh",
                  {true, true, false, false},
                  Flow::kRtsCts,
                  {"Modem lines: CTS high, DSR low, DCD low.", kCtsHigh, kNotUsed}},
        ModemCase{"CtsHighWithTheOthers",
                  {true, true, true, true},
                  Flow::kNone,
                  {"Modem lines: CTS high, DSR high, DCD high.", kCtsHigh, kNotUsed}},
        ModemCase{"CtsLowWithHardwareFlowNamesTheFix",
                  {true, false, true, false},
                  Flow::kRtsCts,
                  {"Modem lines: CTS low, DSR high, DCD low.", kCtsLow, kLoopPins,
                   "and use --flow xonxoff (Xon/Xoff Yes on the Z88) or --flow none --char-delay "
                   "3.",
                   kNotUsed}},
        ModemCase{"CtsLowWithXonXoff",
                  {true, false, false, true},
                  Flow::kXonXoff,
                  {"Modem lines: CTS low, DSR low, DCD high.", kCtsLow, kLoopPins,
                   "(this host does not wait for CTS with the flow control chosen).", kNotUsed}},
        ModemCase{"CtsLowWithoutFlowControl",
                  {true, false, false, false},
                  Flow::kNone,
                  {"Modem lines: CTS low, DSR low, DCD low.", kCtsLow, kLoopPins,
                   "(this host does not wait for CTS with the flow control chosen).", kNotUsed}}),
    [](const testing::TestParamInfo<ModemCase>& case_info) { return case_info.param.name; });

// Bytes from the line, what the check makes of them, and how many of them
// it takes: a header's data are left for skip_file_data.
struct HearingCase {
  const char* name;
  std::string bytes;
  Heard::Kind kind;
  std::string header;
  bool foreign_noted;
  size_t taken;
};

void PrintTo(const HearingCase& c, std::ostream* out) { *out << c.name; }

class Hearing : public testing::TestWithParam<HearingCase> {};

TEST_P(Hearing, TellsAHeaderFromNoiseAndSilence) {
  const HearingCase& c = GetParam();
  MemorySource source(c.bytes);
  int foreign = 0;
  const Heard heard = listen_for_header(source, [&] { ++foreign; });
  EXPECT_EQ(heard.kind, c.kind);
  EXPECT_EQ(heard.name, c.header);
  EXPECT_EQ(foreign, c.foreign_noted ? 1 : 0);
  EXPECT_EQ(source.consumed(), c.taken);
}

const std::string kFile = z88_file(":RAM.0/NOTE.TXT", "Dear Sir,\r\xE9");
const size_t kHeaderLength = std::string("^N:RAM.0/NOTE.TXT^F").size();

INSTANTIATE_TEST_SUITE_P(
    Cases, Hearing,
    testing::Values(
        HearingCase{"Silence", "", Heard::kNothing, "", false, 0},
        HearingCase{"OnlyXonAndXoff", "\x11\x13\x11", Heard::kNothing, "", false, 3},
        HearingCase{"PowerUp", "\xFF\x11", Heard::kNothing, "", false, 2},
        HearingCase{"AFile", kFile, Heard::kHeader, ":RAM.0/NOTE.TXT", false, kHeaderLength},
        HearingCase{"AFileAfterPowerUpAndXon", "\xFF\x11\x11" + kFile, Heard::kHeader,
                    ":RAM.0/NOTE.TXT", false, 3 + kHeaderLength},
        // Another speed or parity: bit 7 set, or a byte the port could not
        // frame, which it hands on as NUL.
        HearingCase{"BitSevenSet", "\xE6\x98\x80", Heard::kNotZ88Data, "", true, 3},
        HearingCase{"Unframed", std::string("ab\0c", 4), Heard::kNotZ88Data, "", true, 4},
        HearingCase{"FfWithoutXon",
                    "\xFF"
                    "a",
                    Heard::kNotZ88Data, "", true, 2},
        HearingCase{"NameNotPrintable", stream("^N\xC1\x02^F"), Heard::kNotZ88Data, "", true, 6},
        // The Z88 printing: readable text, or anything that ends in ESC ESC.
        HearingCase{"PlainText", "Dear Sir,\r\n\tyours\f", Heard::kPrinterOutput, "", true, 18},
        HearingCase{"PrintoutEndingInEscEsc", stream("^4bold\xA3^5^^"), Heard::kPrinterOutput, "",
                    true, 11},
        HearingCase{"TextWithHandshakeBytes",
                    "ab\x13\x11"
                    "cd",
                    Heard::kPrinterOutput, "", true, 6},
        // Bytes a Z88 sends as a file, without the file's start.
        HearingCase{"DataWithoutHeader", stream("ab^E"), Heard::kNoFileStart, "", true, 4},
        HearingCase{"HeaderWithoutF", stream("^NNAME^Eabc"), Heard::kNoFileStart, "", true, 11},
        HearingCase{"EmptyName", stream("^N^F"), Heard::kNoFileStart, "", true, 4},
        HearingCase{"EscEscInsideText", stream("ab^^cd\x01"), Heard::kNoFileStart, "", true, 7},
        HearingCase{"NoiseThenAFile", "\x80\xFE" + kFile, Heard::kHeader, ":RAM.0/NOTE.TXT", true,
                    2 + kHeaderLength},
        // An ESC that starts no name is looked at again: here it starts one.
        HearingCase{"StrayEscThenAFile", "\x1B" + kFile, Heard::kHeader, ":RAM.0/NOTE.TXT", true,
                    1 + kHeaderLength}),
    [](const testing::TestParamInfo<HearingCase>& case_info) { return case_info.param.name; });

TEST(SkipFileData, ReadsUpToTheEndOfTheFileAndNoFurther) {
  const std::string after = z88_file(":RAM.0/NEXT", "x");
  for (const std::string& end : {std::string("^E"), std::string("^Z")}) {
    const std::string bytes = stream("plain^B1B^BE5" + end) + after;
    MemorySource source(bytes);
    skip_file_data(source);
    EXPECT_EQ(source.consumed(), bytes.size() - after.size()) << end;
  }
  // A line that ends inside the file ends the skip too.
  const std::string cut_short = stream("abc^B4");
  MemorySource cut(cut_short);
  skip_file_data(cut);
  EXPECT_EQ(cut.consumed(), 6u);
}

}  // namespace
