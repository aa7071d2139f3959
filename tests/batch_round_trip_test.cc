#include <gtest/gtest.h>

#include <string>

#include "harness/session.h"

namespace {

using z88test::kMainMenu;
using z88test::Session;

// Stream bytes written with '^' for ESC.
std::string stream(std::string text) {
  for (char& c : text) {
    if (c == '^') c = '\x1b';
  }
  return text;
}

// A batch as a Z88 on a 7-bit line sends it: ESC B sequences for the bytes
// it escapes, CR line ends, names with a device and directory.
const std::string kZ88Batch = stream(
    "^N:RAM.0/LETTER.TXT^FDear Sir,\r^B7E and ^BE9t^B1B\r^E"
    "^N:RAM.0/DATA^F^B00^B5A^BFF^E^Z");

TEST(BatchRoundTrip, ABatchCapturedThenSentPutsTheSameStreamBackOnTheLine) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("F");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch Save File : "));
  z88ie.type("backup.bat\n");
  ASSERT_TRUE(z88ie.wait_for_screen("Initiate transfer from Z88 now ...\n\n"));
  z88ie.send_line(kZ88Batch);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();

  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("G");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch File to send: "));
  z88ie.type("backup.bat\n");
  ASSERT_TRUE(z88ie.wait_for_line(kZ88Batch.size(), 15000));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(z88ie.line_received(), kZ88Batch);
}

}  // namespace
