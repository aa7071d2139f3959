// A received file that cannot be made, for each reason the host gives: the
// name is a directory, the current folder has been deleted, the folder may
// not be written, the file system is read-only. The file's data are read to
// their end and dropped, then error 400 shows once; the next receive starts
// at the next file the Z88 sends, and stores it once the cause is gone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "harness/child_process.h"
#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "harness/transfer_steps.h"
#include "harness/users_directory.h"

namespace {

using z88test::every_byte_value;
using z88test::Files;
using z88test::files_in;
using z88test::ReadOnlyFileSystem;
using z88test::Session;
using z88test::SessionOptions;
using z88test::z88_file;

// Where a cause puts the program, and what takes the cause away.
struct Place {
  std::string directory;
  int user = -1;
  // Runs once the program has started, before the first file comes.
  std::function<void(const std::string& directory)> after_start = [](const std::string&) {};
  // Takes the cause away; false when nothing can (the folder is gone).
  std::function<bool()> remedy;
  // Keeps what the place needs alive.
  std::shared_ptr<void> holder;
  // Why the place cannot be had here; null when it can.
  const char* unavailable = nullptr;
};

struct Cause {
  const char* name;
  const char* first_name;  // the first file's name on the Z88
  std::function<Place()> make;
};

void PrintTo(const Cause& cause, std::ostream* out) { *out << cause.name; }

const Cause kCauses[] = {
    {"NameIsADirectory", ":RAM.0/SUB",
     [] {
       auto scratch = std::make_shared<z88test::TempDirectory>();
       std::filesystem::create_directory(scratch->path("SUB"));
       // The next file has a name of its own: nothing needs to change.
       return Place{scratch->directory(), -1, [](const std::string&) {}, [] { return true; },
                    scratch};
     }},
    {"FolderDeleted", ":RAM.0/LOST.BIN",
     [] {
       auto parent = std::make_shared<z88test::TempDirectory>();
       const std::string work = parent->path("work");
       std::filesystem::create_directory(work);
       return Place{work, -1, [](const std::string& directory) { rmdir(directory.c_str()); },
                    [] { return false; }, parent};
     }},
    {"FolderMayNotBeWritten", ":RAM.0/RO.BIN",
     [] {
       auto work = std::make_shared<z88test::UsersDirectory>(z88test::kUnprivilegedUser);
       chmod(work->directory().c_str(), 0555);
       const std::string directory = work->directory();
       return Place{directory, z88test::kUnprivilegedUser, [](const std::string&) {},
                    [directory] { return chmod(directory.c_str(), 0755) == 0; }, work};
     }},
    {"ReadOnlyFileSystem", ":RAM.0/ROFS.BIN",
     [] {
       if (!z88test::declare_needs_linux()) {
         Place nowhere;
         nowhere.unavailable = "needs Linux's tmpfs mounts";
         return nowhere;
       }
       auto file_system = std::make_shared<ReadOnlyFileSystem>();
       ReadOnlyFileSystem* fs = file_system.get();
       return Place{fs->directory(),
                    -1,
                    [](const std::string&) {},
                    [fs] { return fs->make_writable(); },
                    file_system,
                    fs->mounted() ? nullptr : "a file system cannot be mounted here"};
     }},
};

size_t error_screens(const Session& z88ie) {
  const std::string output = z88ie.output();
  size_t count = 0;
  for (size_t at = output.find("VARKEL"); at != std::string::npos;
       at = output.find("VARKEL", at + 1)) {
    ++count;
  }
  return count;
}

class FileCannotBeMade : public testing::TestWithParam<Cause> {};

TEST_P(FileCannotBeMade, ItsDataAreDroppedThen400AndTheNextReceiveStartsClean) {
  const Cause& cause = GetParam();
  Place place = cause.make();
  if (place.unavailable != nullptr) GTEST_SKIP() << place.unavailable;
  SessionOptions options;
  options.directory = place.directory;
  options.user = place.user;
  Session z88ie(options);
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.output();
  place.after_start(place.directory);
  ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
  // A binary file as the Z88 sends it, most of its bytes escaped: each
  // escape left on the line would be a bad header for the next receive.
  z88ie.send_line(z88_file(cause.first_name, every_byte_value()));
  ASSERT_TRUE(z88ie.wait_line_drained());
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kOutputCannotOpen));
  EXPECT_EQ(error_screens(z88ie), 1u);

  const bool remedied = place.remedy();
  z88ie.send_line(z88_file(":RAM.0/NEXT.TXT", "next\r"));
  ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'A'));
  if (remedied) {
    ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.screen();
    EXPECT_EQ(error_screens(z88ie), 1u);
    EXPECT_EQ(z88test::read_file(z88ie.path("NEXT.TXT")), "next\r\n");
  } else {
    // Still nowhere to store it, but one error for one file.
    ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kOutputCannotOpen));
    EXPECT_EQ(error_screens(z88ie), 2u);
  }
  EXPECT_TRUE(z88ie.wait_line_drained());
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Causes, FileCannotBeMade, testing::ValuesIn(kCauses),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The line ending while the data of a file that cannot be made are dropped
// is said first, then why the file was not made.
TEST(FileCannotBeMade, TheLineEndingMeanwhileIsReportedToo) {
  Session z88ie;
  std::filesystem::create_directory(z88ie.path("SUB"));
  ASSERT_NO_FATAL_FAILURE(start_receive(z88ie, 'C'));
  z88ie.send_line(z88_file("SUB", "cut").substr(0, 9));
  z88ie.close_line();
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::error_screen(kReceiveLineEnded))) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type(" ");
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kOutputCannotOpen));
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"SUB", "<not a file>"}}));
}

}  // namespace
