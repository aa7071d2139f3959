// z88batch create, and extract --overwrite, replace a file only as key A
// would: never one the user may not write, never anything but a regular
// file, keeping the replaced file's mode and owner, and leaving no file of
// their own behind when a signal ends them half-way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "errors/error_report.h"
#include "harness/bytes.h"
#include "harness/child_process.h"
#include "harness/command.h"
#include "harness/linux_only.h"
#include "harness/not_a_file.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using Files = std::map<std::string, std::string>;
using z88test::files_in;
using z88test::read_file;
using z88test::run_command;
using z88test::write_file;

const std::string kOld = "last week's batch, kept\n";

// The file each command replaces, beside its inputs, and how it is run.
struct Replacer {
  const char* name;
  std::string target;                  // in the directory
  std::string shown;                   // how the messages name it
  std::vector<std::string> arguments;  // run in the directory
  std::string result;                  // what the target holds after
  int cannot_create;                   // the error of a target that may not be written
};

void PrintTo(const Replacer& r, std::ostream* out) { *out << r.name; }

const std::string kBatch = z88test::z88_file("A", "a") + z88test::esc("Z");

const Replacer kReplacers[] = {
    {"Create", "out.z88", "out.z88", {"create", "out.z88", "src/A"}, kBatch, kBatchSaveCannotOpen},
    {"Extract", "A", "./A", {"extract", "--overwrite", "in.z88"}, "a", kOutputCannotOpen},
};

// The inputs of both commands: a batch to extract, a file to put in one.
void write_inputs(const std::string& directory) {
  write_file(directory + "/in.z88", kBatch);
  std::filesystem::create_directory(directory + "/src");
  write_file(directory + "/src/A", "a");
}

std::string error_line(const Replacer& r, const std::string& detail) {
  return "z88batch: " + r.shown + ": error " + std::to_string(r.cannot_create) + ": " +
         error_message(r.cannot_create) + " (" + detail + ")\n";
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class Z88BatchReplacing : public testing::TestWithParam<Replacer> {};

TEST_P(Z88BatchReplacing, KeepsTheModeAndOwnerOfTheFileReplaced) {
  const Replacer& r = GetParam();
  z88test::TempDirectory dir;
  write_inputs(dir.directory());
  const std::string target = dir.path(r.target);
  write_file(target, kOld);
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  const bool as_root = geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(chown(target.c_str(), z88test::kUnprivilegedUser, z88test::kUnprivilegedUser), 0);
  }
  const auto result = run_command(Z88BATCH_PROGRAM, r.arguments, {.directory = dir.directory()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(target), r.result);
  EXPECT_EQ(mode_of(target), 0600u);
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  if (as_root) {
    EXPECT_EQ(st.st_uid, static_cast<uid_t>(z88test::kUnprivilegedUser));
  }
  Files expected = {{"in.z88", kBatch}, {"src", "<not a file>"}};
  expected[r.target] = r.result;
  EXPECT_EQ(files_in(dir.directory()), expected);
}

TEST_P(Z88BatchReplacing, AFileTheUserMayNotWriteIsRefusedAndLeftAlone) {
  const Replacer& r = GetParam();
  z88test::TempDirectory scratch;
  chmod(scratch.directory().c_str(), 0755);
  const std::string work = scratch.path("work");
  std::filesystem::create_directory(work);
  write_inputs(work);
  const std::string target = work + "/" + r.target;
  write_file(target, kOld);
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  const int user = z88test::effective_user(z88test::kUnprivilegedUser);
  for (const auto& entry : std::filesystem::directory_iterator(work)) {
    ASSERT_EQ(chown(entry.path().c_str(), static_cast<uid_t>(user), static_cast<gid_t>(user)), 0);
  }
  ASSERT_EQ(chown(work.c_str(), static_cast<uid_t>(user), static_cast<gid_t>(user)), 0);
  const Files before = files_in(work);
  const auto result = run_command(Z88BATCH_PROGRAM, r.arguments,
                                  {.directory = work, .user = z88test::kUnprivilegedUser});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, error_line(r, "Permission denied"));
  EXPECT_EQ(files_in(work), before);
  EXPECT_EQ(mode_of(target), 0444u);
}

TEST_P(Z88BatchReplacing, WhatIsNotARegularFileIsRefusedInOneLineAndLeftAlone) {
  const Replacer& r = GetParam();
  for (const z88test::NotAFile kind :
       {z88test::NotAFile::kFifo, z88test::NotAFile::kSocket, z88test::NotAFile::kDirectory}) {
    z88test::TempDirectory dir;
    write_inputs(dir.directory());
    const std::string target = dir.path(r.target);
    ASSERT_NO_FATAL_FAILURE(z88test::make_not_a_file(kind, target));
    const auto type = std::filesystem::symlink_status(target).type();
    const Files before = files_in(dir.directory());
    const auto result = run_command(Z88BATCH_PROGRAM, r.arguments, {.directory = dir.directory()});
    EXPECT_EQ(result.status, 1) << z88test::name_of(kind);
    EXPECT_EQ(result.err, error_line(r, "exists and is not a regular file"))
        << z88test::name_of(kind);
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), type) << z88test::name_of(kind);
    EXPECT_EQ(files_in(dir.directory()), before) << z88test::name_of(kind);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, Z88BatchReplacing, testing::ValuesIn(kReplacers),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// z88batch started in the background, its input a FIFO the test feeds, so
// that a signal can come while its new file is half written.
class Z88BatchInterrupted : public testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  pid_t start(const std::vector<std::string>& arguments) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_RDWR);
      for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(s, SIG_DFL);
      // SIGQUIT's default action would leave a core file in the directory.
      rlimit none = {0, 0};
      setrlimit(RLIMIT_CORE, &none);
      z88test::run_program_in(dir_.directory(), Z88BATCH_PROGRAM, arguments);
    }
    return pid;
  }
  // Waits until a file of the program's own is in the directory.
  bool wait_for_new_file(const Files& before) {
    for (int i = 0; i < 500; ++i) {
      if (files_in(dir_.directory()).size() > before.size()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  z88test::TempDirectory dir_;
};

int ended_by(pid_t pid) {
  int status;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The signals these tests send, by the names a test's name gives them.
const char* signal_name(int signal_number) {
  switch (signal_number) {
    case SIGINT:
      return "INT";
    case SIGTERM:
      return "TERM";
    case SIGHUP:
      return "HUP";
    case SIGQUIT:
      return "QUIT";
  }
  return "OTHER";
}

TEST_P(Z88BatchInterrupted, LeavesNoFileBehindAndTheTargetAsItWas) {
  const auto& [command, signal_number] = GetParam();
  const bool create = std::string(command) == "create";
  const std::string target = create ? "out.z88" : "A";
  write_file(dir_.path(target), kOld);
  ASSERT_EQ(chmod(dir_.path(target).c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir_.path("feed").c_str(), 0600), 0);
  const Files before = files_in(dir_.directory());
  const pid_t pid =
      create ? start({"create", "out.z88", "feed"}) : start({"extract", "--overwrite", "feed"});
  ASSERT_GT(pid, 0);
  // Create makes its file before it reads; extract once an entry's data begin.
  const int feed = open(dir_.path("feed").c_str(), O_WRONLY);
  ASSERT_GE(feed, 0);
  // More than the reader's block, which it fills before it goes on.
  const std::string data(100000, 'x');
  const std::string part = create ? data : z88test::esc("NA") + z88test::esc("F") + data;
  ASSERT_EQ(write(feed, part.data(), part.size()), static_cast<ssize_t>(part.size()));
  const bool made = wait_for_new_file(before);
  kill(pid, signal_number);
  EXPECT_EQ(ended_by(pid), 1000 + signal_number);
  close(feed);
  ASSERT_TRUE(made) << "z88batch made no file of its own";
  EXPECT_EQ(files_in(dir_.directory()), before);
  EXPECT_EQ(mode_of(dir_.path(target)), 0600u);
}

INSTANTIATE_TEST_SUITE_P(CommandsAndSignals, Z88BatchInterrupted,
                         testing::Combine(testing::Values("create", "extract"),
                                          testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param)) + "_" +
                                  signal_name(std::get<1>(case_info.param));
                         });

// A message written while the new file is half made, to a standard error
// whose reader has gone (a log pipe that ended): SIGPIPE ends the program
// there, and it too must leave no file behind and the target as it was.
struct MessageMidway {
  const char* name;
  std::string target;
  std::string batch;                   // in.z88
  std::vector<std::string> arguments;  // run in the directory
  const char* needs_linux = nullptr;   // what of Linux's it needs, if any
};

void PrintTo(const MessageMidway& m, std::ostream* out) { *out << m.name; }

// More data than one run of values, so that the entry's file is made
// before the bad escape after them is reported.
const std::string kCutByABadEscape = z88test::esc("NA") + z88test::esc("F") +
                                     std::string(5000, 'x') + z88test::esc("Q") +
                                     z88test::esc("E") + z88test::esc("Z");

const MessageMidway kMessagesMidway[] = {
    // The process's own memory reads fail at its start: a file that cannot be read.
    {"Create",
     "out.z88",
     kBatch,
     {"create", "--force", "out.z88", "src/A", "/proc/self/mem"},
     "/proc"},
    {"Extract", "A", kCutByABadEscape, {"extract", "--overwrite", "in.z88"}},
};

class Z88BatchMessageToNoReader : public testing::TestWithParam<MessageMidway> {};

TEST_P(Z88BatchMessageToNoReader, LeavesNoFileBehindAndTheTargetAsItWas) {
  const MessageMidway& m = GetParam();
  if (m.needs_linux != nullptr) {
    Z88_NEEDS_LINUX(m.needs_linux);
  }
  z88test::TempDirectory dir;
  write_inputs(dir.directory());
  write_file(dir.path("in.z88"), m.batch);
  write_file(dir.path(m.target), kOld);
  ASSERT_EQ(chmod(dir.path(m.target).c_str(), 0600), 0);
  const Files before = files_in(dir.directory());
  int error_pipe[2];
  ASSERT_EQ(pipe(error_pipe), 0);
  close(error_pipe[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(error_pipe[1], 2);
    ::signal(SIGPIPE, SIG_DFL);
    z88test::run_program_in(dir.directory(), Z88BATCH_PROGRAM, m.arguments);
  }
  close(error_pipe[1]);
  ASSERT_GT(pid, 0);
  int status;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE);
  EXPECT_EQ(files_in(dir.directory()), before);
  EXPECT_EQ(mode_of(dir.path(m.target)), 0600u);
}

INSTANTIATE_TEST_SUITE_P(Commands, Z88BatchMessageToNoReader, testing::ValuesIn(kMessagesMidway),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
