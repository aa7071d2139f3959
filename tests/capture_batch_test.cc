#include <gtest/gtest.h>

#include <string>

#include "harness/session.h"

namespace {

using namespace std::string_literals;
using z88test::kMainMenu;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;

constexpr const char* kClear = "\f\x1b[H\x1b[2J";
constexpr const char* kCaptureScreen = "Initiate transfer from Z88 now ...\n\n";

// Stream bytes written with '^' for ESC, so that "^B5A" reads as ESC B 5 A.
std::string stream(std::string text) {
  for (char& c : text) {
    if (c == '^') c = '\x1b';
  }
  return text;
}

// A Z88 batch of one file, as it comes over the line.
const std::string kOneFile = stream("^NNOTE^Fhello\r^E^Z");

std::string error_screen(int code, const char* message) {
  return "VARKEL - Error number " + std::to_string(code) + "\n" + message +
         "\n\n<Hit any key to continue>\n";
}

// Presses F at the main menu and waits for the prompt.
void choose_capture(Session& z88ie) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("F");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch Save File : ")) << z88ie.screen();
}

// From the main menu, starts a capture into `name` and waits until it reads
// the line. The capture may already be over when this returns, if what it
// needs was waiting on the line.
void start_capture(Session& z88ie, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(choose_capture(z88ie));
  z88ie.mark();
  z88ie.type(name + "\n");
  ASSERT_TRUE(z88ie.wait_for(kClear + std::string(kCaptureScreen))) << z88ie.screen();
}

// Waits for the error screen of `code`, dismisses it and waits for the menu.
void expect_error_then_menu(Session& z88ie, int code, const char* message) {
  ASSERT_TRUE(z88ie.wait_for_screen(error_screen(code, message))) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("k");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
}

struct CaptureCase {
  const char* name;
  std::string stream;  // up to and including the ESC Z that ends the capture
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

std::string case_name(const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; }

class CapturedBatch : public testing::TestWithParam<CaptureCase> {};

// What the Z88 sends after the batch must stay on the line: the next capture
// gets it, from its first byte on.
TEST_P(CapturedBatch, IsStoredExactlyAndWhatFollowsIsLeftForTheNextOperation) {
  const std::string following = stream("after^NX^Fy^Z");
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "first.bat"));
  z88ie.send_line(GetParam().stream + following);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("first.bat")), GetParam().stream);

  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "second.bat"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("second.bat")), following);
}

std::string every_byte_but_esc() {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != 0x1B && b != '^') all += static_cast<char>(b);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CapturedBatch,
    testing::Values(CaptureCase{"OneFile", kOneFile},
                    CaptureCase{"StrayBytesBeforeTheFirstHeader", "\r\nZZ\0\xff~"s + kOneFile},
                    CaptureCase{"TwoFiles", stream("^NA:DIR/ONE^Fone\r^E^NTWO^Ftwo^E^Z")},
                    // The second ESC is the partner of the first; Z is then a plain byte.
                    CaptureCase{"EscEscZDoesNotEndIt", stream("^NA^Fa^^Zb^E^Z")},
                    CaptureCase{"EscEscEscZEndsIt", stream("^NA^Fa^^^Z")},
                    CaptureCase{"EscapedZDoesNotEndIt", stream("^NA^F^B5A^B5a^E^Z")},
                    CaptureCase{"EscZRightAfterTheData", stream("^NA^Fdata^Z")},
                    CaptureCase{"EscZAlone", stream("^Z")},
                    CaptureCase{"EveryOtherByteValueRaw",
                                stream("^NBYTES^F") + every_byte_but_esc() + stream("^E^Z")},
                    CaptureCase{"EscapeWithAnyPartnerIsStored", stream("^^^\xe9^\0^N^Z"s)}),
    case_name);

class LineEndsBeforeEscZ : public testing::TestWithParam<CaptureCase> {};

TEST_P(LineEndsBeforeEscZ, KeepsExactlyWhatCameAndReports104) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "cut.bat"));
  z88ie.send_line(GetParam().stream);
  z88ie.close_line();
  ASSERT_NO_FATAL_FAILURE(
      expect_error_then_menu(z88ie, 104, "End of file from Z88 while saving batch"));
  EXPECT_EQ(read_file(z88ie.path("cut.bat")), GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(Streams, LineEndsBeforeEscZ,
                         testing::Values(CaptureCase{"InTheData", stream("^NA^Fpart")},
                                         CaptureCase{"RightAfterAnEsc", stream("^NA^Fp^")},
                                         CaptureCase{"BeforeAnyByte", ""}),
                         case_name);

TEST(BatchCapture, AFileThatCannotBeCreatedReports100AndLeavesTheLineUnread) {
  Session z88ie;
  z88ie.send_line(kOneFile);
  ASSERT_NO_FATAL_FAILURE(choose_capture(z88ie));
  z88ie.type("missing/b.bat\n");
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, 100, "Unable to open batch save file"));
  EXPECT_FALSE(z88test::file_exists(z88ie.path("missing")));

  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "b.bat"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("b.bat")), kOneFile);
}

TEST(BatchCapture, ReplacesAnExistingFile) {
  Session z88ie;
  z88test::write_file(z88ie.path("b.bat"), std::string(5000, 'o'));
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "b.bat"));
  z88ie.send_line(kOneFile);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("b.bat")), kOneFile);
}

TEST(BatchCapture, AFullDiskDuringTheCaptureReports101AndKeepsWhatWasWritten) {
  SessionOptions options;
  options.file_size_limit = 1000;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "big.bat"));
  // The write fails once the file's buffer goes to the disk; keep the data
  // coming until it does, and no faster than the program takes it, since it
  // stops reading then.
  const std::string error = error_screen(101, "Error writing to batch save file");
  std::string sent = stream("^NBIG^F");
  z88ie.send_line(sent);
  const std::string chunk(512, 'x');
  while (sent.size() < 1000000 && !z88ie.wait_for_screen(error, 0)) {
    z88ie.send_line(chunk);
    sent += chunk;
    z88ie.wait_line_drained(500);
  }
  // The C library drops the buffer it could not write, so the close that
  // follows succeeds and no 102 comes after the 101.
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, 101, "Error writing to batch save file"));
  const std::string kept = read_file(z88ie.path("big.bat"));
  EXPECT_LE(kept.size(), 1000u);
  EXPECT_TRUE(sent.starts_with(kept));
}

TEST(BatchCapture, AFullDiskFoundOnlyByTheCloseReports102) {
  SessionOptions options;
  options.file_size_limit = 10;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "small.bat"));
  z88ie.send_line(kOneFile);
  ASSERT_NO_FATAL_FAILURE(
      expect_error_then_menu(z88ie, 102, "Error attempting to close batch file"));
  const std::string kept = read_file(z88ie.path("small.bat"));
  EXPECT_LE(kept.size(), 10u);
  EXPECT_TRUE(kOneFile.starts_with(kept));
}

}  // namespace
