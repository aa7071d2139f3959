#include "transfer/send_batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/in_process.h"
#include "harness/menu_steps.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "shell/options.h"
#include "transfer/transfer_request.h"

namespace {

using namespace std::string_literals;
using z88test::choose_from_menu;
using z88test::expect_error_then_menu;
using z88test::kMainMenu;
using z88test::Session;
using z88test::stream;

constexpr const char* kPrompt = "Batch File to send: ";
constexpr const char* kSendScreen = "Set for import batch receive...\n\n";

// What the pause was asked for, and how many bytes were on the line by then.
struct Pause {
  int seconds;
  int bytes_already_sent;
};
std::vector<Pause> pauses;
int z88_end = -1;

void record_pause(int seconds) {
  int pending = 0;
  ioctl(z88_end, FIONREAD, &pending);
  pauses.push_back({seconds, pending});
}

// send_batch in this process: the typed name comes from a pipe, the line is
// one end of a socket pair whose other end plays the Z88, and the pause only
// records that it was asked for.
class SendBatchInProcess : public testing::Test {
 protected:
  SendBatchInProcess() : settings_(record_pause) {
    z88_end = line_.z88();
    pauses.clear();
  }
  ~SendBatchInProcess() override { z88_end = -1; }

  // Types `name` at the prompt, runs the send and returns the screen output.
  std::string run_send(const std::string& name) {
    z88test::PipeKeyboard keyboard(name + "\n");
    testing::internal::CaptureStdout();
    send_batch(settings_.transfer);
    std::string shown = testing::internal::GetCapturedStdout();
    // Standard output may have been a terminal when the screen was first
    // cleared; the form feed is what matters here.
    for (size_t at; (at = shown.find("\x1b[H\x1b[2J")) != std::string::npos;) shown.erase(at, 7);
    return shown;
  }

  // Everything the send put on the line; it has all arrived once it returned.
  std::string line_received() {
    fcntl(z88_end, F_SETFL, fcntl(z88_end, F_GETFL) | O_NONBLOCK);
    std::string got;
    char chunk[4096];
    for (ssize_t n; (n = read(z88_end, chunk, sizeof chunk)) > 0;)
      got.append(chunk, static_cast<size_t>(n));
    return got;
  }

  std::string path(const char* name) const { return directory_.path(name); }

  z88test::TempDirectory directory_;
  z88test::InProcessLine line_{z88test::InProcessLine::Kind::kSocketPair};
  z88test::InProcessSettings settings_;
};

struct SendCase {
  const char* name;
  std::string file;
  int seven_bit_link;
  std::string sent;
};

void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class BatchSent : public SendBatchInProcess, public testing::WithParamInterface<SendCase> {};

TEST_P(BatchSent, PausesThenSendsExactlyTheseBytes) {
  z88test::write_file(path("b.bat"), GetParam().file);
  settings_.transfer.seven_bit_link = GetParam().seven_bit_link;
  EXPECT_EQ(run_send(path("b.bat")), "\fBatch File to send: \f"s + kSendScreen);
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].seconds, kBatchSendPauseSeconds);
  EXPECT_EQ(pauses[0].bytes_already_sent, 0);
  EXPECT_EQ(line_received(), GetParam().sent);
}

SendCase send_case(const char* name, const std::string& file, int seven_bit_link,
                   const std::string& sent) {
  return {name, stream(file), seven_bit_link, stream(sent)};
}

const std::string kTwoFiles = "^NONE^F1^E^NTWO^F2^E^Z";

INSTANTIATE_TEST_SUITE_P(
    Files, BatchSent,
    testing::Values(
        send_case("TwoFilesSentWhole", kTwoFiles, 1, kTwoFiles),
        send_case("StopsAfterTheFirstEscZ", kTwoFiles + "junk^NX^Fx^Z", 1, kTwoFiles),
        send_case("EscEscZEndsAtTheZ", "^NA^Fa^^Znot sent^Z", 1, "^NA^Fa^^Z"),
        send_case("EscapedZDoesNotEndIt", "^NA^F^B5AZ^E^Zafter", 1, "^NA^F^B5AZ^E^Z"),
        send_case("ZWithoutEscDoesNotEndIt", "Z^NZ^FZ^Z", 1, "Z^NZ^FZ^Z"),
        send_case("HighByteEscapedOnSevenBits", "^NA^F\xe9^Z", 1, "^NA^F^BE9^Z"),
        send_case("HighByteAsItIsOnEightBits", "^NA^F\xe9^Z", 0, "^NA^F\xe9^Z"),
        send_case("HighByteInANameEscapedOnSevenBits", "^NCAF\xe9^Fx^Z", 1, "^NCAF^BE9^Fx^Z"),
        send_case("HighByteInANameAsItIsOnEightBits", "^NCAF\xe9^Fx^Z", 0, "^NCAF\xe9^Fx^Z"),
        send_case("OnlyBytesAbove7FAreEscaped", "^NA^F\0\r\n\x1a\x7f\x80\xff^Z"s, 1,
                  "^NA^F\0\r\n\x1a\x7f^B80^BFF^Z"s),
        send_case("StrayBytesBeforeTheFirstHeader", "\r\n~^NA^F^Z", 1, "\r\n~^NA^F^Z"),
        send_case("NoEscZSentWholeAndNothingMore", "^NA^Fdata^E", 1, "^NA^Fdata^E"),
        send_case("EndsWithAnEsc", "^NA^Fdata^", 1, "^NA^Fdata^"),
        send_case("EmptyFile", "", 1, "")),
    [](const testing::TestParamInfo<SendCase>& case_info) { return case_info.param.name; });

// The program itself, with its real pause, on a line in a pseudo-terminal.
// It starts on 7 bits.
TEST(BatchSend, ThroughTheProgramWaitsThenSendsUpToTheFirstEscZ) {
  Session z88ie;
  z88test::write_file(z88ie.path("b.bat"), stream("^NA^F\xe9^E^Zafter"));
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(z88ie, "G", kPrompt));
  z88ie.type("b.bat\n");
  ASSERT_TRUE(z88ie.wait_for_screen(kSendScreen)) << z88ie.screen();
  const auto shown = std::chrono::steady_clock::now();
  const std::string expected = stream("^NA^F^BE9^E^Z");
  ASSERT_TRUE(z88ie.wait_for_line(1, 15000));
  EXPECT_GE(std::chrono::steady_clock::now() - shown, std::chrono::seconds(4))
      << "the send did not wait for the Z88 to get ready";
  ASSERT_TRUE(z88ie.wait_for_line(expected.size()));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(z88ie.line_received(), expected);
}

TEST(BatchSend, AMissingFileReports300AndSendsNothing) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(z88ie, "G", kPrompt));
  z88ie.type("none.bat\n");
  ASSERT_NO_FATAL_FAILURE(
      expect_error_then_menu(z88ie, kBatchSendCannotOpen, "Unable to open batch file for input"));
  EXPECT_EQ(z88ie.line_received(), "");
}

TEST(BatchSend, ALineHungUpDuringTheSendReports301) {
  Session z88ie;
  // Far more than the send puts on a line in the test's time, now that it
  // writes in blocks: a file of holes, which read as zeros and take no disk.
  // Not more: G reads the whole file during its pause, to warn of one that
  // is no whole batch.
  const std::uintmax_t size = std::uintmax_t{1} << 30;
  z88test::write_file(z88ie.path("big.bat"), "");
  std::filesystem::resize_file(z88ie.path("big.bat"), size);
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(z88ie, "G", kPrompt));
  z88ie.type("big.bat\n");
  ASSERT_TRUE(z88ie.wait_for_line(1, 15000));
  // Once the far end stops reading, the send soon waits on a full line,
  // long before the file's end, and the hang-up finds it there.
  z88ie.close_line();
  ASSERT_NO_FATAL_FAILURE(
      expect_error_then_menu(z88ie, kBatchSendWriteFailed, "Error writing batch file to Z88"));
  const std::string received = z88ie.line_received();
  EXPECT_LT(received.size(), size);
  EXPECT_EQ(received.find_first_not_of('\0'), std::string::npos);
}

}  // namespace
