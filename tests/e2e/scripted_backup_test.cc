// The README's backup script, run as it stands: one command on a serial
// device whose status says whether the backup is whole, which gets the day's
// name only then, and z88batch diff against the last one. The menu driven by keys from a pipe still
// backs up as it did before there were commands, z88batch list telling a complete backup from an
// incomplete one; the launcher's status says when the line went away.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <thread>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/command_session.h"
#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using Files = std::map<std::string, std::string>;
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
  kEmptyBatch,  // the Send matched no file: only XON XON ESC Z comes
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
      FAIL() << "a case of the scripted backup only";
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

// The README's backup script, taken from it as it stands: z88ie-serial and
// z88batch found on the PATH, the device as its first argument, HOME a
// folder of the test's. A backup a day, kept only when it is whole, and the
// changes since the last one.
struct DailyBackupCase {
  const char* name;
  Files before;  // ~/z88 before the run
  Ending ending;
  int status;
  std::string out;  // after the backup command's own line, when it was whole
  bool made;        // today's backup holds the new batch
};

void PrintTo(const DailyBackupCase& c, std::ostream* out) { *out << c.name; }

// The script in the README's section on a backup from a script.
std::string readme_backup_script() {
  std::ifstream readme(std::filesystem::path(Z88IE_RUN_SCRIPT).parent_path() / "README.md");
  std::string line;
  std::string script;
  bool in_section = false;
  bool in_script = false;
  while (std::getline(readme, line)) {
    if (line == "### A backup from a script") in_section = true;
    if (!in_section) continue;
    if (in_script && line == "```") break;
    if (in_script) script += line + "\n";
    if (line == "```sh") in_script = true;
  }
  return script;
}

// Today's backup by the script's name for it.
std::string todays_name() {
  char date[16];
  const time_t now = time(nullptr);
  strftime(date, sizeof date, "%F", localtime(&now));
  return std::string("z88-") + date + ".z88";
}

const std::string kNewBatch = z88_file(":RAM.0/LETTERS/NOTE.TXT", "Dear Sir,\r") + esc("Z");
const std::string kLastBatch = z88_file(":RAM.0/LETTERS/NOTE.TXT", "Dear Madam,\r") +
                               z88_file(":RAM.0/OLD", "gone") + esc("Z");
const std::string kOlderBatch = z88_file(":RAM.0/OLDER", "long gone") + esc("Z");

class DailyBackup : public testing::TestWithParam<DailyBackupCase> {};

TEST_P(DailyBackup, KeepsAWholeBackupUnderTheDaysNameAndSaysWhatChanged) {
  Z88_NEEDS_LINUX("/proc");
  const DailyBackupCase& c = GetParam();
  std::string script = readme_backup_script();
  ASSERT_EQ(script.rfind("#!/bin/sh\n", 0), 0u) << script;
  // The Z88 that falls silent: the script's time limit, shorter.
  if (c.ending == Ending::kTerminated) {
    const size_t limit = script.find("--timeout 600 ");
    ASSERT_NE(limit, std::string::npos) << script;
    script.replace(limit, strlen("--timeout 600"), "--timeout 1");
  }
  z88test::TempDirectory home;
  const std::string backups = home.path("z88");
  ASSERT_EQ(mkdir(backups.c_str(), 0700), 0);
  for (const auto& [name, bytes] : c.before) z88test::write_file(backups + "/" + name, bytes);
  const std::string program = home.path("z88-backup");
  z88test::write_file(program, script);
  chmod(program.c_str(), 0755);

  SessionOptions options;
  options.program = program;
  const std::string programs = std::filesystem::path(Z88IE_SERIAL_PROGRAM).parent_path().string();
  options.environment = {"PATH=" + programs + ":" + getenv("PATH"), "HOME=" + home.directory()};
  z88test::CommandSession run({}, home.directory(), options);
  ASSERT_TRUE(run.wait_until_z88ie_waits()) << run.err();
  switch (c.ending) {
    case Ending::kEndBatch:
      run.session().send_line(kNewBatch);
      break;
    case Ending::kLineEnds:
      run.session().send_line(kNewBatch.substr(0, 12));
      run.session().close_line();
      break;
    case Ending::kTerminated:
      run.session().send_line(kNewBatch.substr(0, 12));
      break;
    case Ending::kEmptyBatch:
      run.session().send_line("\x11\x11" + esc("Z"));
      break;
  }
  EXPECT_EQ(run.finish(10000), c.status) << run.err();

  Files after = c.before;
  if (c.made) after[todays_name()] = kNewBatch;
  Files found = z88test::files_in(backups);
  // A cut capture stays under the name it was made under, as ever.
  EXPECT_EQ(found.erase("new.z88") == 1, !c.made);
  EXPECT_EQ(found, after);
  EXPECT_EQ(run.out(), c.made ? "captured 1 file, 41 bytes, into new.z88\n" + c.out : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyBackup,
    testing::Values(
        DailyBackupCase{"First", {}, Ending::kEndBatch, 0, "", true},
        DailyBackupCase{"AfterOthers",
                        {{"z88-2000-01-01.z88", kOlderBatch}, {"z88-2000-01-02.z88", kLastBatch}},
                        Ending::kEndBatch,
                        0,
                        "since z88-2000-01-02.z88:\nM :RAM.0/LETTERS/NOTE.TXT\n- :RAM.0/OLD\n",
                        true},
        // Run again the same day: the day's backup is replaced, and compared
        // with the one before it, not with itself.
        DailyBackupCase{"AgainTheSameDay",
                        {{"z88-2000-01-02.z88", kLastBatch}, {todays_name(), kOlderBatch}},
                        Ending::kEndBatch,
                        0,
                        "since z88-2000-01-02.z88:\nM :RAM.0/LETTERS/NOTE.TXT\n- :RAM.0/OLD\n",
                        true},
        DailyBackupCase{"LineEndsMidway",
                        {{"z88-2000-01-02.z88", kLastBatch}},
                        Ending::kLineEnds,
                        1,
                        "",
                        false},
        DailyBackupCase{"SilentMidway",
                        {{"z88-2000-01-02.z88", kLastBatch}},
                        Ending::kTerminated,
                        1,
                        "",
                        false},
        // A Send that matched no file: the last backup stays the last.
        DailyBackupCase{
            "NoFileSent", {{"z88-2000-01-02.z88", kLastBatch}}, Ending::kEmptyBatch, 1, "", false}),
    [](const testing::TestParamInfo<DailyBackupCase>& case_info) { return case_info.param.name; });

}  // namespace
