#include <gtest/gtest.h>

#include <string>

#include "harness/session.h"

namespace {

using z88test::kMainMenu;
using z88test::Session;

// A batch as a Z88 on a 7-bit line sends it: ESC B sequences for the bytes
// it escapes, CR line ends, names with a device and directory.
const std::string kZ88Batch =
    "\x1bN:RAM.0/LETTER.TXT\x1b"
    "FDear Sir,\r\x1b"
    "B7E and \x1b"
    "BE9t\x1b"
    "B1B\r\x1b"
    "E"
    "\x1bN:RAM.0/DATA\x1b"
    "F\x1b"
    "B00\x1b"
    "B5A\x1b"
    "BFF\x1b"
    "E\x1bZ";

TEST(BatchRoundTrip, ABatchCapturedThenSentPutsTheSameStreamBackOnTheLine) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  z88ie.type("F");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch Save File : "));
  z88ie.type("backup.bat\n");
  ASSERT_TRUE(z88ie.wait_for_screen("Initiate transfer from Z88 now ...\n\n"));
  z88ie.send_line(kZ88Batch);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();

  z88ie.type("G");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch File to send: "));
  z88ie.type("backup.bat\n");
  ASSERT_TRUE(z88ie.wait_for_line(kZ88Batch.size(), 15000));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(z88ie.line_received(), kZ88Batch);
}

}  // namespace
