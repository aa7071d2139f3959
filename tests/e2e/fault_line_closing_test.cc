// The line closing at every byte position of a representative stream, for
// each operation that reads the line: each position must end with the error
// its place in the stream calls for, bring the menu back after a key, and
// keep exactly what came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::esc;
using z88test::Files;
using z88test::files_in;
using z88test::Session;

// A stream with what it decodes to, unit by unit, so that the model below can
// tell for any cut which units came whole.
struct Unit {
  std::string bytes;
  std::string decoded;  // for data units
};

// A binary file as the Z88 sends it, after a stray XON: plain bytes, a CR,
// escaped control and high bytes, and the escaped ESC itself.
const std::vector<Unit>& receive_data_units() {
  static const std::vector<Unit> units = {
      {"a", "a"},           {"\r", "\r"}, {esc("B1B"), "\x1b"},
      {esc("BE9"), "\xe9"}, {"z", "z"},   {esc("B00"), std::string(1, '\0')},
      {"\t", "\t"},
  };
  return units;
}

const std::string kLead = "\x11";
const std::string kName = ":RAM.0/A.BIN";

std::string receive_stream() {
  std::string stream = kLead + esc("N") + kName + esc("F");
  for (const Unit& u : receive_data_units()) stream += u.bytes;
  return stream + esc("E");
}

struct ExpectedReceive {
  int code;
  Files stored;
};

// What the receive must do when the line closes after `cut` bytes.
ExpectedReceive receive_outcome(size_t cut) {
  const size_t first_esc = kLead.size();
  const size_t data_start = first_esc + 2 + kName.size() + 2;
  if (cut <= first_esc) return {kSyncFailed, {}};
  if (cut == first_esc + 1) return {kBadNameHeader, {}};
  if (cut < data_start) return {kBadFileHeader, {}};
  std::string stored;
  size_t at = data_start;
  for (const Unit& u : receive_data_units()) {
    if (at + u.bytes.size() > cut) break;
    at += u.bytes.size();
    stored += u.decoded;
  }
  // On a unit's edge the data simply stop; inside an escape the decoder
  // meets the end where it needs the escape's next byte.
  return {at == cut ? kReceiveLineEnded : kBadBatchStructure, {{"A.BIN", stored}}};
}

class ReceiveLineCloses : public testing::TestWithParam<size_t> {};

TEST_P(ReceiveLineCloses, ShowsItsErrorKeepsWhatCameAndTheMenuComesBack) {
  const size_t cut = GetParam();
  const ExpectedReceive expected = receive_outcome(cut);
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
  z88ie.send_line(receive_stream().substr(0, cut));
  z88ie.close_line();
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, expected.code));
  EXPECT_EQ(files_in(z88ie.directory()), expected.stored);
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(EveryPosition, ReceiveLineCloses,
                         testing::Range(size_t{0}, receive_stream().size()));

// Two files and the batch's end, with escapes and a stray XON before them.
std::string batch_stream() {
  return "\x11" + z88test::z88_file(":RAM.0/ONE", "hi\r\xe9") +
         z88test::z88_file(":RAM.0/TWO", "\x1bx") + esc("Z");
}

class CaptureLineCloses : public testing::TestWithParam<size_t> {};

TEST_P(CaptureLineCloses, Shows104KeepsExactlyWhatCameAndTheMenuComesBack) {
  const std::string came = batch_stream().substr(0, GetParam());
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "save.bat"));
  z88ie.send_line(came);
  z88ie.close_line();
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kBatchSaveLineEnded));
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"save.bat", came}}));
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(EveryPosition, CaptureLineCloses,
                         testing::Range(size_t{0}, batch_stream().size()));

// Printer output with an ESC sequence among plain bytes, before the ESC ESC
// that would end it; stored as it comes, units of ESC and its partner whole.
const std::vector<Unit>& print_units() {
  static const std::vector<Unit> units = {
      {"\x11", "\x11"}, {"p", "p"},           {esc("E"), esc("E")}, {"\r", "\r"},
      {"\n", "\n"},     {esc("B"), esc("B")}, {"\xe9", "\xe9"},     {esc("\r"), esc("\r")},
  };
  return units;
}

std::string print_stream() {
  std::string stream;
  for (const Unit& u : print_units()) stream += u.bytes;
  return stream + esc("\x1b");
}

class PrintLineCloses : public testing::TestWithParam<size_t> {};

TEST_P(PrintLineCloses, Shows601KeepsWhatCameAndTheMenuComesBack) {
  const size_t cut = GetParam();
  // A unit cut short is not stored: its ESC waits for a partner that never comes.
  std::string kept;
  size_t at = 0;
  for (const Unit& u : print_units()) {
    if (at + u.bytes.size() > cut) break;
    at += u.bytes.size();
    kept += u.decoded;
  }
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::start_print_capture(z88ie));
  z88ie.send_line(print_stream().substr(0, cut));
  z88ie.close_line();
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kPrintLineEnded));
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"z88print.prn", kept}}));
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(EveryPosition, PrintLineCloses,
                         testing::Range(size_t{0}, print_stream().size()));

}  // namespace
