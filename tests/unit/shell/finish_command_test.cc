#include <errno.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "process/program.h"
#include "shell/run_command.h"
#include "transfer/transfer_outcome.h"
#include "transfer/transfer_status.h"

namespace {

// What a command ends with for a transfer's outcome: its exit status and
// the one line it writes, or none.
struct EndCase {
  const char* name;
  TransferOutcome outcome;
  int status;
  std::optional<std::string> line;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

TransferOutcome done(const StatusForms& summary) {
  TransferOutcome outcome;
  outcome.summary = summary;
  return outcome;
}

TransferOutcome failed(int code) {
  TransferOutcome outcome;
  outcome.failed_with(code);
  return outcome;
}

class FinishCommand : public testing::TestWithParam<EndCase> {};

TEST_P(FinishCommand, StatusAndLineComeFromTheOutcome) {
  const EndCase& c = GetParam();
  std::optional<std::string> written;
  const int status = finish_command(c.outcome, [&](const std::string& line) {
    written = line;
    return true;
  });
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(written, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FinishCommand,
    testing::Values(EndCase{"Done", done(received_summary("NOTE.TXT", 1502)), kSucceeded,
                            "received NOTE.TXT, 1,502 bytes\n"},
                    // A name from the Z88 goes out escaped: the result stays one line.
                    EndCase{"DoneWithAControlByteInTheName", done(received_summary("A\nB", 3)),
                            kSucceeded, "received A\\nB, 3 bytes\n"},
                    EndCase{"Failed", failed(404), kFailed, std::nullopt},
                    // Esc at the prompt or in a pause: nothing was moved, so no success.
                    EndCase{"Cancelled", TransferOutcome::cancelled_by_user(), kFailed,
                            std::nullopt},
                    // A failure after the summary was made (an empty backup a command
                    // refuses) takes the summary away with it.
                    EndCase{"FailedAfterItsSummary",
                            [] {
                              TransferOutcome outcome = done(capture_summary(0, 2, "b.z88"));
                              outcome.failed_with(106);
                              return outcome;
                            }(),
                            kFailed, std::nullopt}));

// The line that cannot reach standard output fails the command, though the
// transfer is done.
TEST(FinishCommandOutput, AResultThatCannotBeWrittenFails) {
  testing::internal::CaptureStderr();
  const int status = finish_command(done(sent_summary("a.txt", 5)), [](const std::string&) {
    errno = ENOSPC;
    return false;
  });
  EXPECT_EQ(status, kFailed);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "z88ie: standard output: No space left on device\n");
}

}  // namespace
