// The README's unattended backup, run as it stands: the keys come from a
// pipe into z88ie-serial on a serial device, and z88batch list then tells a
// complete backup from an incomplete one, which z88ie's exit status cannot;
// the launcher's says when the line went away.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::esc;
using z88test::Session;
using z88test::SessionOptions;
using z88test::z88_file;

// The keys of `printf 'Fnew.z88\nX'`.
constexpr const char* kKeys = "Fnew.z88\nX";

// How the Z88's side of the backup ends.
enum class Ending {
  kEndBatch,    // End batch on the Z88
  kLineEnds,    // the adapter is pulled out mid-way
  kTerminated,  // the Z88 falls silent mid-way and `timeout` ends the run
};

struct BackupCase {
  const char* name;
  Ending ending;
  int launcher_status;
  int list_status;
};

void PrintTo(const BackupCase& c, std::ostream* out) { *out << c.name; }

// Opens the write end of the FIFO once the program has opened its read end,
// so that the program reads its keys from a pipe and not from a terminal.
int open_keys_pipe(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0 || errno != ENXIO || std::chrono::steady_clock::now() > deadline) return fd;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class ScriptedBackup : public testing::TestWithParam<BackupCase> {};

TEST_P(ScriptedBackup, ListTellsACompleteBackupFromAnIncompleteOne) {
  const BackupCase& c = GetParam();
  z88test::TempDirectory keys;
  const std::string fifo = keys.path("keys");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  SessionOptions options;
  options.program = Z88IE_SERIAL_PROGRAM;
  options.line_as_device = true;
  options.standard_input = fifo;
  Session z88ie(options);
  const int pipe = open_keys_pipe(fifo);
  ASSERT_GE(pipe, 0);
  ASSERT_EQ(write(pipe, kKeys, strlen(kKeys)), static_cast<ssize_t>(strlen(kKeys)));
  close(pipe);

  ASSERT_TRUE(z88ie.wait_for("Initiate transfer from Z88 now ...")) << z88ie.output();
  const std::string first = z88_file(":RAM.0/LETTERS/NOTE.TXT", "Dear Sir,\r");
  const std::string second = z88_file(":RAM.0/MEMO", std::string("\x01\x80\xff", 3));
  switch (c.ending) {
    case Ending::kEndBatch:
      z88ie.send_line(first + second + esc("Z"));
      break;
    case Ending::kLineEnds:
      z88ie.send_line(first + second.substr(0, 8));
      z88ie.close_line();
      EXPECT_TRUE(z88ie.wait_for("VARKEL - Error number 104")) << z88ie.output();
      break;
    case Ending::kTerminated:
      z88ie.send_line(first + second.substr(0, 8));
      ASSERT_TRUE(z88ie.wait_line_drained());
      z88ie.signal(SIGTERM);
      break;
  }
  EXPECT_EQ(z88ie.wait_exit(), c.launcher_status) << z88ie.output();

  z88test::CommandOptions in_folder;
  in_folder.directory = z88ie.directory();
  const auto list = z88test::run_command(Z88BATCH_PROGRAM, {"list", "new.z88"}, in_folder);
  EXPECT_EQ(list.status, c.list_status) << list.out << list.err;
  EXPECT_NE(list.out.find(":RAM.0/LETTERS/NOTE.TXT\t"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find("Total\t") != std::string::npos, c.list_status == 0) << list.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedBackup,
    testing::Values(BackupCase{"EndBatch", Ending::kEndBatch, 0, 0},
                    // The error screen takes the Enter, and X then leaves as
                    // always, but the launcher has seen the port go: status 1.
                    BackupCase{"LineEndsMidway", Ending::kLineEnds, 1, 1},
                    BackupCase{"TerminatedMidway", Ending::kTerminated, 128 + SIGTERM, 1}),
    [](const testing::TestParamInfo<BackupCase>& case_info) { return case_info.param.name; });

}  // namespace
