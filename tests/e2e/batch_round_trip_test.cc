#include <gtest/gtest.h>

#include <string>

#include "harness/bytes.h"
#include "harness/menu_steps.h"
#include "harness/session.h"

namespace {

using z88test::kMainMenu;
using z88test::Session;
using z88test::stream;

// A batch as a Z88 on a 7-bit line sends it: ESC B sequences for the bytes
// it escapes, CR line ends, names with a device and directory.
const std::string kZ88Batch = stream(
    "^N:RAM.0/LETTER.TXT^FDear Sir,\r^B7E and ^BE9t^B1B\r^E"
    "^N:RAM.0/DATA^F^B00^B5A^BFF^E^Z");

TEST(BatchRoundTrip, ABatchCapturedThenSentPutsTheSameStreamBackOnTheLine) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "F", "Batch Save File : "));
  z88ie.type("backup.bat\n");
  ASSERT_TRUE(z88ie.wait_for_screen("Initiate transfer from Z88 now ...\n\n"));
  z88ie.send_line(kZ88Batch);
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "G", "Batch File to send: "));
  z88ie.type("backup.bat\n");
  ASSERT_TRUE(z88ie.wait_for_line(kZ88Batch.size(), 15000));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(z88ie.line_received(), kZ88Batch);
}

}  // namespace
