// The simulated Z88's folders: its --dir is the Z88's RAM, which the
// popdown's Send reads with the Z88's wildcards and its receives store in
// without ever making a folder. The built z88sim on a console of its own,
// the test as the host on its line, a real folder tree.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/sim_streams.h"
#include "harness/temp_directory.h"
#include "sim/z88_encoder.h"

namespace {

using z88test::batch_of;
using z88test::files_in;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;
using z88test::single_file;
using z88test::write_file;

using Files = std::map<std::string, std::string>;

// What the Send of the RAM files `paths` puts on the line, in that order.
std::string sent(const std::vector<std::string>& paths) {
  std::string stream;
  for (const std::string& path : paths) {
    stream += z88sim::z88_file(":RAM.0/" + path, "data of " + path + "\r", false);
  }
  return stream;
}

class Z88SimFolders : public testing::Test {
 protected:
  // The popdown on descriptor 3, with the folder `ram` as its RAM.
  void start() {
    std::filesystem::create_directories(ram(""));
    SessionOptions options;
    options.directory = folder_.directory();
    options.program = Z88SIM_PROGRAM;
    options.arguments = {"--fd", "3", "--no-xon", "--dir", "ram", "popdown"};
    z88_ = std::make_unique<Session>(options);
  }

  void type_choice(const std::string& text) {
    ASSERT_TRUE(z88_->wait_for("Z88> ")) << z88_->output();
    ASSERT_TRUE(z88_->wait_until_polling(1)) << z88_->output();
    z88_->mark();
    z88_->type(text);
  }

  // Types a choice and waits for what it shows.
  void choose(const std::string& text, const std::string& shown) {
    type_choice(text);
    ASSERT_TRUE(z88_->wait_for(shown)) << z88_->output();
  }

  bool reported(const std::string& text) const {
    return z88_->output().find(text) != std::string::npos;
  }

  void quit() {
    type_choice("q\n");
    EXPECT_EQ(z88_->wait_exit(), 0) << z88_->output();
  }

  std::string ram(const std::string& path) const { return folder_.path("ram/" + path); }

  // A file of the RAM holding "data of PATH\r", last written `age` ago.
  void ram_file(const std::string& path, std::chrono::minutes age) {
    std::filesystem::create_directories(std::filesystem::path(ram(path)).parent_path());
    write_file(ram(path), "data of " + path + "\r");
    written(path, age);
  }
  void written(const std::string& path, std::chrono::minutes age) {
    std::filesystem::last_write_time(ram(path),
                                     std::filesystem::file_time_type::clock::now() - age);
  }

  // A tree whose times give the Send's order: within each folder the
  // newest first, a folder's files where the folder stands.
  void make_tree() {
    using std::chrono::minutes;
    ram_file("ZED.TXT", minutes(1));
    ram_file("A/A1.TXT", minutes(30));
    ram_file("A/B/C.TXT", minutes(40));
    written("A/B", minutes(20));
    written("A", minutes(2));
    ram_file("OLD.TXT", minutes(3));
    ram_file("DOCS/D1.TXT", minutes(5));
    ram_file("DOCS/D2.TXT", minutes(6));
    written("DOCS", minutes(4));
  }

  z88test::TempDirectory folder_;
  std::unique_ptr<Session> z88_;
};

struct Wildcard {
  const char* title;
  const char* typed;
  std::vector<std::string> sent;
};

class Z88SimSend : public Z88SimFolders, public testing::WithParamInterface<Wildcard> {};

TEST_P(Z88SimSend, SendsTheMatchingFilesUnderTheirFullNamesNewestFirst) {
  Z88_NEEDS_LINUX("/proc");
  make_tree();
  start();
  type_choice("s " + std::string(GetParam().typed) + "\n");
  const std::string expected = sent(GetParam().sent);
  ASSERT_TRUE(z88_->wait_for_line_ending(expected)) << z88_->line_received();
  ASSERT_TRUE(z88_->wait_for("Z88> ")) << z88_->output();
  EXPECT_EQ(z88_->line_received(), expected);
  quit();
}

INSTANTIATE_TEST_SUITE_P(
    Names, Z88SimSend,
    testing::Values(
        Wildcard{"EveryFile",
                 "//*",
                 {"ZED.TXT", "A/B/C.TXT", "A/A1.TXT", "OLD.TXT", "DOCS/D1.TXT", "DOCS/D2.TXT"}},
        Wildcard{"EveryFileOfTheDevice",
                 ":RAM.0//*",
                 {"ZED.TXT", "A/B/C.TXT", "A/A1.TXT", "OLD.TXT", "DOCS/D1.TXT", "DOCS/D2.TXT"}},
        Wildcard{"TheRootsFiles", "*", {"ZED.TXT", "OLD.TXT"}},
        Wildcard{"TheFilesDirectlyInAFolder", "DOCS/*", {"DOCS/D1.TXT", "DOCS/D2.TXT"}},
        Wildcard{"AFolderAndAllBelow", "A//*", {"A/B/C.TXT", "A/A1.TXT"}},
        Wildcard{"OneCharacterWildcard", "DOCS/D?.TXT", {"DOCS/D1.TXT", "DOCS/D2.TXT"}},
        Wildcard{"OneFileTwoLevelsDown", "A/B/C.TXT", {"A/B/C.TXT"}},
        Wildcard{"OneFileByItsFullName", ":RAM.0/DOCS/D2.TXT", {"DOCS/D2.TXT"}}),
    [](const testing::TestParamInfo<Wildcard>& case_info) { return case_info.param.title; });

TEST_F(Z88SimFolders, SendOfAFolderSaysFileTypeMismatchAndSendsNothing) {
  Z88_NEEDS_LINUX("/proc");
  make_tree();
  start();
  for (const char* folder : {"DOCS", "A/B", ":RAM.0/A"}) {
    choose("s " + std::string(folder) + "\n",
           "z88sim: " + std::string(folder) + " not sent: File type mismatch");
  }
  quit();
  EXPECT_EQ(z88_->line_received(), "");
}

// Not a byte from outside the RAM: not from the folder z88sim runs in, not
// through a link, not by '..', not from the host's root, whatever the
// wildcard.
TEST_F(Z88SimFolders, SendReadsNothingOutsideTheFolder) {
  Z88_NEEDS_LINUX("/proc");
  write_file(folder_.path("SECRET.TXT"), "the host's own\r");
  ram_file("ZED.TXT", std::chrono::minutes(1));
  std::filesystem::create_symlink("../SECRET.TXT", ram("LINK.TXT"));
  std::filesystem::create_directory_symlink("..", ram("UP"));
  start();
  choose("s //*\n", "Sent ZED.TXT as :RAM.0/ZED.TXT");
  ASSERT_TRUE(z88_->wait_for_line_ending(sent({"ZED.TXT"}))) << z88_->line_received();
  for (const char* outside : {"SECRET.TXT", "../SECRET.TXT", "LINK.TXT", "UP/SECRET.TXT",
                              "/SECRET.TXT", "UP//*", "/etc/passwd", "//passwd"}) {
    choose("s " + std::string(outside) + "\n", "z88sim: ");
  }
  choose("l\n", "  ZED.TXT  (16 bytes)\nZ88> ");
  EXPECT_EQ(z88_->output().find("LINK.TXT  ("), std::string::npos) << z88_->output();
  EXPECT_EQ(z88_->output().find("  UP/"), std::string::npos) << z88_->output();
  quit();
  EXPECT_EQ(z88_->line_received(), sent({"ZED.TXT"}));
}

TEST_F(Z88SimFolders, ReceiveStoresInAFolderThatIsThereAndMakesNone) {
  Z88_NEEDS_LINUX("/proc");
  ram_file("DOCS/OLD.TXT", std::chrono::minutes(1));
  start();
  choose("r\n", "Receiving one file");
  z88_->send_line(single_file("MISSING/Y.TXT", "y\r"));
  ASSERT_TRUE(z88_->wait_for("MISSING/Y.TXT not stored: File not found")) << z88_->output();
  choose("b\n", "Receiving a batch");
  z88_->send_line(batch_of({{":RAM.0/DOCS/NEW.TXT", "new\r"}, {"NEW/X.TXT", "x\r"}}));
  ASSERT_TRUE(z88_->wait_for("NEW/X.TXT not stored: File not found; the batch ends here"))
      << z88_->output();
  quit();
  EXPECT_EQ(files_in(ram("")), (Files{{"DOCS", "<not a file>"}}));
  EXPECT_EQ(files_in(ram("DOCS")),
            (Files{{"OLD.TXT", "data of DOCS/OLD.TXT\r"}, {"NEW.TXT", "new\r"}}));
}

// The Filer's Create Directory: the folders a restore needs, then the
// restore stores into them.
TEST_F(Z88SimFolders, MkdirMakesTheFoldersABatchThenFills) {
  Z88_NEEDS_LINUX("/proc");
  start();
  choose("mkdir A\n", "Made the folder :RAM.0/A");
  choose("mkdir :RAM.0/A/B\n", "Made the folder :RAM.0/A/B");
  choose("mkdir DOCS\n", "Made the folder :RAM.0/DOCS");
  choose("mkdir A\n", "z88sim: :RAM.0/A: Already exists");
  choose("mkdir X/Y\n", "z88sim: :RAM.0/X/Y not made");
  // 50 characters in all, each part one a Z88 can hold.
  choose("mkdir A/B/CCCCCCCCCCCC/DDDDDDDDDDDD/EEEEEEEEEE.TX\n", "50 characters or more");
  choose("mkdir\n", "mkdir needs exactly one folder name");
  choose("b\n", "Receiving a batch");
  z88_->send_line(batch_of(
      {{":RAM.0/A/A1.TXT", "1\r"}, {":RAM.0/A/B/C.TXT", "2\r"}, {":RAM.0/DOCS/D2.TXT", "3\r"}}));
  ASSERT_TRUE(z88_->wait_for("3 files received\n")) << z88_->output();
  choose("l\n", "  DOCS/D2.TXT  (2 bytes)\n");
  EXPECT_TRUE(reported("  A/\n  A/A1.TXT  (2 bytes)\n  A/B/\n  A/B/C.TXT  (2 bytes)\n  DOCS/\n"))
      << z88_->output();
  quit();
  EXPECT_EQ(files_in(ram("")), (Files{{"A", "<not a file>"}, {"DOCS", "<not a file>"}}));
  EXPECT_EQ(read_file(ram("A/B/C.TXT")), "2\r");
  EXPECT_EQ(read_file(ram("DOCS/D2.TXT")), "3\r");
}

// After a Send in the same visit of its popdown, a real Z88's Batch receive
// stores every file under the last name sent, each over the one before.
struct Visit {
  const char* title;
  std::vector<std::string> before;  ///< choices typed before the Batch receive
  bool receive_between;             ///< a Receive of one file after them
  const char* supplied;             ///< the name every file is stored under; null for none
};

class Z88SimSuppliedName : public Z88SimFolders, public testing::WithParamInterface<Visit> {};

TEST_P(Z88SimSuppliedName, BatchReceiveStoresUnderTheLastNameSentUntilCleared) {
  Z88_NEEDS_LINUX("/proc");
  ram_file("NOTE.TXT", std::chrono::minutes(1));
  ram_file("OLDER.TXT", std::chrono::minutes(5));
  start();
  for (const std::string& choice : GetParam().before) {
    type_choice(choice + "\n");
    ASSERT_TRUE(z88_->wait_for("Z88> ")) << z88_->output();
  }
  if (GetParam().receive_between) {
    choose("r\n", "Receiving one file");
    z88_->send_line(single_file("GOT.TXT", "got\r"));
    ASSERT_TRUE(z88_->wait_for("Stored GOT.TXT")) << z88_->output();
  }
  choose("b\n", "Receiving a batch");
  z88_->send_line(batch_of({{"X1.TXT", "one\r"}, {"X2.TXT", "two\r"}}));
  ASSERT_TRUE(z88_->wait_for("2 files received\n")) << z88_->output();
  quit();
  if (GetParam().supplied == nullptr) {
    EXPECT_FALSE(reported("supplied name")) << z88_->output();
    EXPECT_EQ(read_file(ram("X1.TXT")), "one\r");
    EXPECT_EQ(read_file(ram("X2.TXT")), "two\r");
    EXPECT_EQ(read_file(ram("NOTE.TXT")), "data of NOTE.TXT\r");
    return;
  }
  const std::string supplied = GetParam().supplied;
  EXPECT_TRUE(reported("Using supplied name " + supplied + ": a real Z88 stores every file"))
      << z88_->output();
  EXPECT_TRUE(reported("leave the popdown and open it again (x)")) << z88_->output();
  EXPECT_FALSE(z88test::file_exists(ram("X1.TXT")));
  EXPECT_FALSE(z88test::file_exists(ram("X2.TXT")));
  EXPECT_EQ(read_file(ram(supplied.substr(supplied.rfind('/') + 1))), "two\r");
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Z88SimSuppliedName,
    testing::Values(Visit{"AfterASend", {"s NOTE.TXT"}, false, ":RAM.0/NOTE.TXT"},
                    Visit{"AfterAFailedSend", {"s NOSUCH.TXT"}, false, "NOSUCH.TXT"},
                    Visit{"AfterAWildcardSendItsLastFile", {"s *"}, false, ":RAM.0/OLDER.TXT"},
                    Visit{"AfterEndBatch", {"s NOTE.TXT", "e"}, false, ":RAM.0/NOTE.TXT"},
                    Visit{"ClearedByLeavingThePopdown", {"s NOTE.TXT", "x"}, false, nullptr},
                    Visit{"ClearedByAReceive", {"s NOTE.TXT"}, true, nullptr},
                    Visit{
                        "NotAfterASendOfAnEarlierVisit", {"s NOTE.TXT", "x", "l"}, false, nullptr}),
    [](const testing::TestParamInfo<Visit>& case_info) { return case_info.param.title; });

}  // namespace
