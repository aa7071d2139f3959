// A file the user already had under the name an operation writes (keys A,
// C, E and F) is replaced only by a transfer that completed; a transfer that
// fails in any way leaves it exactly as it was, and a new file keeps what
// arrived, as it always has. Never a second file left in the directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "harness/child_process.h"
#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "harness/transfer_steps.h"
#include "harness/users_directory.h"

namespace {

using z88test::esc;
using z88test::Files;
using z88test::files_in;
using z88test::Session;
using z88test::SessionOptions;
using z88test::UsersDirectory;
using z88test::z88_file;

// Data long enough to need several of the C library's buffers.
std::string long_data() {
  std::string data;
  for (int i = 0; data.size() < 20000; ++i) data += "line " + std::to_string(i) + "\r";
  return data;
}

struct WritingOperation {
  const char* name;
  char key;
  std::string file;
  std::string whole_line;  // a transfer that completes
  std::string whole_content;
  std::string part_line;  // its beginning, after which the line ends or a signal comes
  std::string part_content;
  int line_end_code;
  std::string long_line;  // for the disk that fills
  std::string long_content;
  int write_code;
};

void PrintTo(const WritingOperation& op, std::ostream* out) { *out << op.name; }

const WritingOperation kOperations[] = {
    {"TextReceive", 'A', "NOTE.TXT", z88_file(":RAM.0/NOTE.TXT", "one\rtwo\r"), "one\r\ntwo\r\n",
     esc("N:RAM.0/NOTE.TXT") + esc("F") + "one\r", "one\r\n", kReceiveLineEnded,
     z88_file(":RAM.0/NOTE.TXT", long_data()), z88test::text_receive_form(long_data()),
     kOutputWriteFailed},
    {"BinaryReceive", 'C', "DATA.BIN",
     z88_file(":RAM.0/DATA.BIN",
              "\x01\x02"
              "abc\xff"),
     "\x01\x02"
     "abc\xff",
     esc("N:RAM.0/DATA.BIN") + esc("F") + esc("B01") + "ab",
     "\x01"
     "ab",
     kReceiveLineEnded, z88_file(":RAM.0/DATA.BIN", long_data()), long_data(), kOutputWriteFailed},
    {"PrintCapture", 'E', "z88print.prn", "page one\r\npage two" + esc("\x1b"),
     "page one\r\npage two", "page one\r\n", "page one\r\n", kPrintLineEnded,
     z88test::z88_data(long_data()) + esc("\x1b"), z88test::z88_data(long_data()),
     kPrintWriteFailed},
    {"BatchCapture", 'F', "backup.bat",
     z88_file(":RAM.0/ONE", "first\r") + z88_file(":RAM.0/TWO", "second") + esc("Z"),
     z88_file(":RAM.0/ONE", "first\r") + z88_file(":RAM.0/TWO", "second") + esc("Z"),
     z88_file(":RAM.0/ONE", "first\r"), z88_file(":RAM.0/ONE", "first\r"), kBatchSaveLineEnded,
     z88_file(":RAM.0/BIG", long_data()) + esc("Z"), z88_file(":RAM.0/BIG", long_data()) + esc("Z"),
     kBatchSaveWriteFailed},
};

enum class Ending { kCompletes, kLineEnds, kDiskFills, kCtrlC };

const char* ending_name(Ending ending) {
  switch (ending) {
    case Ending::kCompletes:
      return "Completes";
    case Ending::kLineEnds:
      return "LineEnds";
    case Ending::kDiskFills:
      return "DiskFills";
    case Ending::kCtrlC:
      return "SIGINT";
  }
  return "";
}

std::string old_backup() {
  std::string old;
  for (int i = 0; i < 200; ++i) old += "last week's backup, line " + std::to_string(i) + "\n";
  return old;
}

constexpr mode_t kOldMode = 0600;
constexpr long kDiskRoom = 100;

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sends `line` in pieces, no more once the error of `code` is up: a capture
// stops reading at its failed write, so the rest would fill the line.
void send_until_error(Session& z88ie, const std::string& line, int code) {
  constexpr size_t kPiece = 4096;
  for (size_t at = 0; at < line.size(); at += kPiece) {
    if (z88ie.wait_for_screen(z88test::error_screen(code), 0)) break;
    z88ie.send_line(line.substr(at, kPiece));
    z88ie.wait_line_drained(200);
  }
}

class OldFile : public testing::TestWithParam<std::tuple<WritingOperation, bool, Ending>> {};

TEST_P(OldFile, IsReplacedOnlyByACompletedTransfer) {
  Z88_NEEDS_LINUX("/proc");
  const auto& [op, old_present, ending] = GetParam();
  SessionOptions options;
  if (ending == Ending::kDiskFills) options.file_size_limit = kDiskRoom;
  Session z88ie(options);
  const std::string path = z88ie.path(op.file);
  if (old_present) {
    z88test::write_file(path, old_backup());
    ASSERT_EQ(chmod(path.c_str(), kOldMode), 0);
  }
  ASSERT_NO_FATAL_FAILURE(start_writing_operation(z88ie, op.key, op.file));

  std::string arrived;  // what a new file holds at the end
  switch (ending) {
    case Ending::kCompletes:
      z88ie.send_line(op.whole_line);
      ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.screen();
      arrived = op.whole_content;
      break;
    case Ending::kLineEnds:
      z88ie.send_line(op.part_line);
      z88ie.close_line();
      ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, op.line_end_code));
      arrived = op.part_content;
      break;
    case Ending::kDiskFills:
      send_until_error(z88ie, op.long_line, op.write_code);
      ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, op.write_code));
      arrived = op.long_content.substr(0, kDiskRoom);
      break;
    case Ending::kCtrlC:
      z88ie.send_line(op.part_line);
      ASSERT_TRUE(z88ie.wait_line_drained());
      ASSERT_TRUE(z88ie.wait_until_polling(1));
      z88ie.signal(SIGINT);
      ASSERT_EQ(z88ie.wait_exit(), 128 + SIGINT);
      arrived = op.part_content;
      break;
  }
  const bool replaced = !old_present || ending == Ending::kCompletes;
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{op.file, replaced ? arrived : old_backup()}}));
  EXPECT_EQ(mode_of(path), old_present ? kOldMode : new_file_mode());
  if (ending != Ending::kCtrlC) {
    EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OldFile,
                         testing::Combine(testing::ValuesIn(kOperations), testing::Bool(),
                                          testing::Values(Ending::kCompletes, Ending::kLineEnds,
                                                          Ending::kDiskFills, Ending::kCtrlC)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) +
                                  (std::get<1>(case_info.param) ? "_OldFile_" : "_NoOldFile_") +
                                  ending_name(std::get<2>(case_info.param));
                         });

// The named cases below run each operation to its end on one old file.
class Replacing : public testing::TestWithParam<WritingOperation> {};

TEST_P(Replacing, KeepsTheOwnerOfTheFileReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const WritingOperation& op = GetParam();
  Session z88ie;
  const std::string path = z88ie.path(op.file);
  z88test::write_file(path, old_backup());
  ASSERT_EQ(chown(path.c_str(), z88test::kUnprivilegedUser, z88test::kUnprivilegedUser), 0);
  ASSERT_NO_FATAL_FAILURE(start_writing_operation(z88ie, op.key, op.file));
  z88ie.send_line(op.whole_line);
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.screen();
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{op.file, op.whole_content}}));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, static_cast<uid_t>(z88test::kUnprivilegedUser));
  EXPECT_EQ(st.st_gid, static_cast<gid_t>(z88test::kUnprivilegedUser));
}

// The error that reports the file cannot be created, at the moment it comes
// today: for a receive once the header has come, for a capture at once.
int cannot_create_code(char key) {
  return key == 'E' ? kPrintCannotOpen : key == 'F' ? kBatchSaveCannotOpen : kOutputCannotOpen;
}

void expect_refused(Session& z88ie, const WritingOperation& op) {
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  if (op.key == 'F') {
    z88ie.type("F");
    ASSERT_TRUE(z88ie.wait_for_screen("Batch Save File : "));
    z88ie.type(op.file + "\n");
  } else if (op.key == 'E') {
    z88ie.type("E");
  } else {
    ASSERT_NO_FATAL_FAILURE(z88test::start_receive(z88ie, op.key));
    z88ie.send_line(op.whole_line);
  }
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, cannot_create_code(op.key)));
}

TEST_P(Replacing, AFileTheUserMayNotWriteIsRefusedAndLeftAlone) {
  const WritingOperation& op = GetParam();
  const UsersDirectory work(z88test::kUnprivilegedUser);
  const std::string path = work.path(op.file);
  z88test::write_file(path, old_backup());
  work.give(path);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  SessionOptions options;
  options.directory = work.directory();
  options.user = z88test::kUnprivilegedUser;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(expect_refused(z88ie, op));
  EXPECT_EQ(files_in(work.directory()), (Files{{op.file, old_backup()}}));
  EXPECT_EQ(mode_of(path), 0444u);
}

// An append-only file passes a check of its permission bits, but the open
// that would empty it is refused, so the replacement is refused too, at once.
TEST_P(Replacing, AnAppendOnlyFileIsRefusedAndLeftAlone) {
  Z88_NEEDS_LINUX("FS_IOC_SETFLAGS");
  const WritingOperation& op = GetParam();
  Session z88ie;
  const std::string path = z88ie.path(op.file);
  z88test::write_file(path, old_backup());
  const z88test::AppendOnly append_only(path);
  if (!append_only.set()) GTEST_SKIP() << "the file system or the user cannot make it append-only";
  ASSERT_NO_FATAL_FAILURE(expect_refused(z88ie, op));
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{op.file, old_backup()}}));
}

// In a sticky directory shared by all (as /tmp) a file of another user's,
// though anyone may write it, cannot be renamed over: it is refused at once,
// not after a whole transfer whose file then cannot take the name.
TEST_P(Replacing, AnotherUsersFileInAStickyDirectoryIsRefusedAtOnce) {
  const WritingOperation& op = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the program as another user";
  z88test::TempDirectory scratch;
  ASSERT_EQ(chmod(scratch.directory().c_str(), 0755), 0);
  const std::string shared = scratch.path("shared");
  std::filesystem::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string path = shared + "/" + op.file;
  z88test::write_file(path, old_backup());
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  SessionOptions options;
  options.directory = shared;
  options.user = z88test::kUnprivilegedUser;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(expect_refused(z88ie, op));
  EXPECT_EQ(files_in(shared), (Files{{op.file, old_backup()}}));
  EXPECT_EQ(mode_of(path), 0666u);
}

TEST_P(Replacing, ADirectoryWhereNoNewFileCanBeMadeGivesTheCannotCreateError) {
  const WritingOperation& op = GetParam();
  const UsersDirectory work(z88test::kUnprivilegedUser);
  const std::string path = work.path(op.file);
  z88test::write_file(path, old_backup());
  work.give(path);
  // The file may be written, but the directory takes no new file beside it.
  ASSERT_EQ(chmod(work.directory().c_str(), 0555), 0);
  SessionOptions options;
  options.directory = work.directory();
  options.user = z88test::kUnprivilegedUser;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(expect_refused(z88ie, op));
  EXPECT_EQ(files_in(work.directory()), (Files{{op.file, old_backup()}}));
}

// Makes the operation's name a link to an old backup "kept" in `outside`,
// then starts the operation. Gives the link's target.
std::string start_over_a_link(Session& z88ie, const WritingOperation& op,
                              const z88test::TempDirectory& outside) {
  const std::string target = outside.path("kept");
  z88test::write_file(target, old_backup());
  std::filesystem::create_symlink(target, z88ie.path(op.file));
  start_writing_operation(z88ie, op.key, op.file);
  return target;
}

TEST_P(Replacing, ALinkOfTheNameIsReplacedAndWhatItPointsToLeftAlone) {
  const WritingOperation& op = GetParam();
  const z88test::TempDirectory outside;
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_over_a_link(z88ie, op, outside));
  z88ie.send_line(op.whole_line);
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.screen();
  EXPECT_EQ(std::filesystem::symlink_status(z88ie.path(op.file)).type(),
            std::filesystem::file_type::regular);
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{op.file, op.whole_content}}));
  EXPECT_EQ(files_in(outside.directory()), (Files{{"kept", old_backup()}}));
}

TEST_P(Replacing, ALinkOfTheNameStaysWhenTheTransferFails) {
  const WritingOperation& op = GetParam();
  const z88test::TempDirectory outside;
  Session z88ie;
  std::string target;
  ASSERT_NO_FATAL_FAILURE(target = start_over_a_link(z88ie, op, outside));
  z88ie.send_line(op.part_line);
  z88ie.close_line();
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, op.line_end_code));
  EXPECT_EQ(std::filesystem::read_symlink(z88ie.path(op.file)), target);
  EXPECT_EQ(files_in(outside.directory()), (Files{{"kept", old_backup()}}));
}

INSTANTIATE_TEST_SUITE_P(Operations, Replacing, testing::ValuesIn(kOperations),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
