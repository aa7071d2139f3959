#include <gtest/gtest.h>

#include <string>

#include "harness/session.h"

namespace {

using namespace std::string_literals;
using z88test::kMainMenu;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;

constexpr const char* kCaptureScreen = "Initiate transfer from Z88 now ...\n\n";

// A Z88 batch of one file, as it comes over the line.
const std::string kOneFile =
    "\x1bNNOTE\x1b"
    "Fhello\r\x1b"
    "E\x1bZ";

std::string error_screen(int code, const char* message) {
  return "VARKEL - Error number " + std::to_string(code) + "\n" + message +
         "\n\n<Hit any key to continue>\n";
}

// From the main menu, starts a capture into `name` and waits until it reads
// the line. The capture may already be over when this returns, if what it
// needs was waiting on the line.
void start_capture(Session& z88ie, const std::string& name) {
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  z88ie.type("F");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch Save File : ")) << z88ie.screen();
  z88ie.mark();
  z88ie.type(name + "\n");
  ASSERT_TRUE(z88ie.wait_for(std::string("\f\x1b[H\x1b[2J") + kCaptureScreen)) << z88ie.screen();
}

// Waits for the error screen of `code`, dismisses it and waits for the menu.
void expect_error_then_menu(Session& z88ie, int code, const char* message) {
  ASSERT_TRUE(z88ie.wait_for_screen(error_screen(code, message))) << z88ie.screen();
  z88ie.type("k");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
}

struct CaptureCase {
  const char* name;
  std::string stream;  // up to and including the ESC Z that ends the capture
};

void PrintTo(const CaptureCase& c, std::ostream* os) {
  *os << c.name;
}

class CapturedBatch : public testing::TestWithParam<CaptureCase> {};

// What the Z88 sends after the batch must stay on the line: the next capture
// gets it, from its first byte on.
TEST_P(CapturedBatch, IsStoredExactlyAndWhatFollowsIsLeftForTheNextOperation) {
  const std::string following =
      "after\x1bNX\x1b"
      "Fy\x1bZ";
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
    if (b != 0x1B) all += static_cast<char>(b);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CapturedBatch,
    testing::Values(CaptureCase{"OneFile", kOneFile},
                    CaptureCase{"StrayBytesBeforeTheFirstHeader", "\r\nZZ\0\xff~"s + kOneFile},
                    CaptureCase{"TwoFiles",
                                "\x1bNA:DIR/ONE\x1b"
                                "Fone\r\x1b"
                                "E\x1bNTWO\x1b"
                                "Ftwo\x1b"
                                "E\x1bZ"},
                    // The second ESC is the partner of the first; Z is then a plain byte.
                    CaptureCase{"EscEscZDoesNotEndIt",
                                "\x1bNA\x1b"
                                "Fa\x1b\x1bZb\x1b"
                                "E\x1bZ"},
                    CaptureCase{"EscEscEscZEndsIt",
                                "\x1bNA\x1b"
                                "Fa\x1b\x1b\x1bZ"},
                    CaptureCase{"EscapedZDoesNotEndIt",
                                "\x1bNA\x1b"
                                "F\x1b"
                                "B5A\x1b"
                                "B5a\x1b"
                                "E\x1bZ"},
                    CaptureCase{"EscZRightAfterTheData",
                                "\x1bNA\x1b"
                                "Fdata\x1bZ"},
                    CaptureCase{"EscZAlone", "\x1bZ"},
                    CaptureCase{"EveryOtherByteValueRaw",
                                "\x1bNBYTES\x1b"
                                "F" +
                                    every_byte_but_esc() +
                                    "\x1b"
                                    "E\x1bZ"},
                    CaptureCase{"EscapeWithAnyPartnerIsStored",
                                "\x1b\x1b\x1b\xe9\x1b\x00\x1bN\x1bZ"s}),
    [](const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; });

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
                         testing::Values(CaptureCase{"InTheData",
                                                     "\x1bNA\x1b"
                                                     "Fpart"},
                                         CaptureCase{"RightAfterAnEsc",
                                                     "\x1bNA\x1b"
                                                     "Fp\x1b"},
                                         CaptureCase{"BeforeAnyByte", ""}),
                         [](const testing::TestParamInfo<CaptureCase>& info) {
                           return info.param.name;
                         });

TEST(BatchCapture, AFileThatCannotBeCreatedReports100AndLeavesTheLineUnread) {
  Session z88ie;
  z88ie.send_line(kOneFile);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  z88ie.type("F");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch Save File : "));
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
  std::string sent =
      "\x1bNBIG\x1b"
      "F";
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
