// The README's unattended backup, run as it stands: one command on a serial
// device whose status says whether the backup is whole, and the old backup
// replaced only then. The menu driven by keys from a pipe still backs up as
// it did before there were commands, z88batch list telling a complete backup
// from an incomplete one; the launcher's status says when the line went away.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/command_session.h"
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
  kEmptyBatch,  // End batch with no file sent: XON XON ESC Z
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
    case Ending::kEmptyBatch:
      FAIL() << "a case of the one-command backup only";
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

// The README's command line, with z88ie-serial found on the PATH and the
// device as the script's first argument.
struct OneCommandCase {
  const char* name;
  const char* script;
  Ending ending;
  int status;
  bool replaced;  // backup.z88 holds the new backup; else the old one stays
};

void PrintTo(const OneCommandCase& c, std::ostream* out) { *out << c.name; }

class OneCommandBackup : public testing::TestWithParam<OneCommandCase> {};

TEST_P(OneCommandBackup, ReplacesTheLastBackupOnlyWhenTheNewOneIsWhole) {
  const OneCommandCase& c = GetParam();
  z88test::TempDirectory folder;
  z88test::write_file(folder.path("backup.z88"), "the last backup");
  const std::string script = folder.path("nightly");
  z88test::write_file(script, std::string("#!/bin/sh\n") + c.script + "\n");
  chmod(script.c_str(), 0755);
  SessionOptions options;
  options.program = script;
  const std::string launcher_folder =
      std::filesystem::path(Z88IE_SERIAL_PROGRAM).parent_path().string();
  options.environment = {"PATH=" + launcher_folder + ":" + getenv("PATH")};
  z88test::CommandSession run({}, folder.directory(), options);
  ASSERT_TRUE(run.wait_until_z88ie_waits()) << run.err();

  const std::string batch = z88_file(":RAM.0/LETTERS/NOTE.TXT", "Dear Sir,\r") + esc("Z");
  switch (c.ending) {
    case Ending::kEndBatch:
      run.session().send_line(batch);
      break;
    case Ending::kLineEnds:
      run.session().send_line(batch.substr(0, 12));
      run.session().close_line();
      break;
    case Ending::kTerminated:  // the Z88 falls silent: --timeout ends it
      run.session().send_line(batch.substr(0, 12));
      break;
    case Ending::kEmptyBatch:
      run.session().send_line("\x11\x11" + esc("Z"));
      break;
  }
  EXPECT_EQ(run.finish(10000), c.status) << run.err();
  EXPECT_EQ(run.out(), c.replaced ? "captured 1 file, 41 bytes, into new.z88\n" : "");
  EXPECT_EQ(z88test::read_file(folder.path("backup.z88")), c.replaced ? batch : "the last backup");
  EXPECT_EQ(z88test::file_exists(folder.path("new.z88")), !c.replaced);
}

constexpr const char* kReadmeBackup = "z88ie-serial \"$1\" backup new.z88 && mv new.z88 backup.z88";
constexpr const char* kCronBackup =
    "z88ie-serial \"$1\" backup --timeout 1 new.z88 && mv new.z88 backup.z88";

INSTANTIATE_TEST_SUITE_P(
    Cases, OneCommandBackup,
    testing::Values(OneCommandCase{"EndBatch", kReadmeBackup, Ending::kEndBatch, 0, true},
                    OneCommandCase{"LineEndsMidway", kReadmeBackup, Ending::kLineEnds, 1, false},
                    OneCommandCase{"SilentMidway", kCronBackup, Ending::kTerminated, 1, false},
                    OneCommandCase{"NoFileSent", kReadmeBackup, Ending::kEmptyBatch, 1, false}),
    [](const testing::TestParamInfo<OneCommandCase>& case_info) { return case_info.param.name; });

}  // namespace
