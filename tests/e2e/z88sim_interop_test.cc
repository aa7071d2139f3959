// z88ie against the simulated Z88: both real programs, one on each end of
// the line, for every menu operation.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/peer.h"
#include "harness/session.h"

namespace {

using z88test::every_byte_value;
using z88test::kMainMenu;
using z88test::Peer;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;
using z88test::text_receive_form;
using z88test::write_file;

// The host pauses 10 seconds before a single-file send and 5 before a batch.
constexpr int kSendWait = 30000;

SessionOptions with_line_for_peers() {
  SessionOptions options;
  options.line_for_peers = true;
  return options;
}

// A Z88's RAM with folders two levels deep.
const std::map<std::string, std::string> kTree = {
    {"ZED.TXT", "top\r"},
    {"A/A1.TXT", "in A\r"},
    {"A/B/C.TXT", "two levels down\r"},
    {"DOCS/D2.TXT", "in DOCS\r"},
};

class Interop : public testing::Test {
 protected:
  Interop() : host_(with_line_for_peers()), z88_folder_(host_.path("z88")) {
    std::filesystem::create_directory(z88_folder_);
  }

  void SetUp() override { ASSERT_TRUE(host_.wait_for_screen(kMainMenu)) << host_.output(); }

  // z88sim on the line's far end, working in its own folder.
  std::unique_ptr<Peer> z88sim(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--fd", "3"});
    return host_.start_peer(Z88SIM_PROGRAM, arguments, z88_folder_);
  }
  std::string z88_path(const std::string& name) const { return z88_folder_ + "/" + name; }

  // Puts `tree` in the simulated Z88's RAM and backs it up with F into
  // `batch`, the Z88 sending //*.
  void back_up_tree_with_send_of_every_file(const std::map<std::string, std::string>& tree,
                                            const std::string& batch) {
    for (const auto& [path, data] : tree) {
      std::filesystem::create_directories(
          std::filesystem::path(z88_path("ram/" + path)).parent_path());
      write_file(z88_path("ram/" + path), data);
    }
    back_up_z88("ram", batch);
  }

  // Backs up the simulated Z88 whose RAM is `ram` with F into `batch`, the
  // Z88 sending //*.
  void back_up_z88(const std::string& ram, const std::string& batch) {
    write_file(z88_path("backup"), "s //*\ne\nq\n");
    choose("F", "Batch Save File : ", batch);
    ASSERT_TRUE(host_.wait_for("Initiate transfer from Z88 now ...\n\n"));
    auto sender = host_.start_peer(Z88SIM_PROGRAM, {"--fd", "3", "--dir", ram, "popdown"},
                                   z88_folder_, z88_path("backup"));
    expect_completed(*sender);
    expect_menu_back();
  }

  // Sends `batch` with G to a simulated Z88 with an empty RAM that runs the
  // popdown's `steps`, and expects kTree stored there whole.
  void restore_into_an_empty_z88(const std::string& batch, const std::string& steps) {
    write_file(z88_path("restore"), steps);
    choose("G", "Batch File to send: ", batch);
    auto receiver = host_.start_peer(Z88SIM_PROGRAM, {"--fd", "3", "--dir", "empty", "popdown"},
                                     z88_folder_, z88_path("restore"));
    EXPECT_EQ(receiver->wait_exit(kSendWait), 0) << receiver->output();
    expect_menu_back();
    EXPECT_NE(receiver->output().find("4 files received\n"), std::string::npos)
        << receiver->output();
    for (const auto& [path, data] : kTree) {
      EXPECT_EQ(read_file(z88_path("empty/" + path)), data) << path;
    }
  }

  // Presses a key once the host is reading one.
  void press(const std::string& key) {
    ASSERT_TRUE(host_.wait_for_key_read()) << host_.output();
    host_.mark();
    host_.type(key);
  }

  // Runs a menu key whose operation asks for a file name, and answers it.
  void choose(const std::string& key, const std::string& prompt, const std::string& answer) {
    press(key);
    ASSERT_TRUE(host_.wait_for(prompt)) << host_.output();
    host_.type(answer + "\n");
  }

  // Waits for the simulated Z88 to finish its side, successfully.
  void expect_completed(Peer& z88, int timeout_ms = Session::kWait) {
    EXPECT_EQ(z88.wait_exit(timeout_ms), 0) << z88.output();
  }
  void expect_menu_back() {
    EXPECT_TRUE(host_.wait_for_screen(kMainMenu, kSendWait)) << host_.output();
  }

  // Z88 -> host with A (text) or C (binary) of one file the simulator sends.
  void receive_on_host(const std::string& key, const std::string& z88_file,
                       const std::vector<std::string>& extra = {}) {
    press(key);
    ASSERT_TRUE(host_.wait_for("Go into Import/Export and send file (single)\n"));
    std::vector<std::string> arguments = {"send"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    arguments.push_back(z88_file);
    auto z88 = z88sim(arguments);
    expect_completed(*z88);
    expect_menu_back();
  }

  // Host -> Z88 with B (text) or D (binary) into the simulator's Receive.
  std::unique_ptr<Peer> send_from_host(const std::string& key, const std::string& host_file) {
    choose(key, "Host file to transfer : ", host_file);
    auto z88 = z88sim({"receive"});
    EXPECT_TRUE(z88->wait_for("Receiving one file")) << z88->output();
    z88->wait_exit(kSendWait);
    expect_menu_back();
    return z88;
  }

  // Host -> Z88 with G of `batch` into the simulator's batch receive, which
  // stores in `folder` (made if it is not there) and ends with `status`.
  std::unique_ptr<Peer> send_batch_from_host(const std::string& batch, const std::string& folder,
                                             int status = 0) {
    choose("G", "Batch File to send: ", batch);
    auto z88 = z88sim({"batch", "--dir", folder});
    EXPECT_EQ(z88->wait_exit(kSendWait), status) << z88->output();
    expect_menu_back();
    return z88;
  }

  void set_eight_bit_transfers() {
    press("J");
    ASSERT_TRUE(host_.wait_for("  B) 8 Bit transfers \n"));
    press("B");
    ASSERT_TRUE(host_.wait_for("  B) 8 Bit transfers *\n"));
    press("Q");
    ASSERT_TRUE(host_.wait_for_screen(kMainMenu));
  }

  Session host_;
  std::string z88_folder_;
};

TEST_F(Interop, TextFromTheZ88KeepsEveryByteWithEachCrAndLfAHostLineEnd) {
  const std::string text = "Dear Sir,\r\rlong: " + std::string(1000, 'x') + "\r" +
                           every_byte_value() + "\nlf only\ncr lf\r\nno end";
  write_file(z88_path("LETTER.TXT"), text);
  receive_on_host("A", "LETTER.TXT", {"--name", ":RAM.0/LETTERS/LETTER.TXT"});
  EXPECT_EQ(read_file(host_.path("LETTER.TXT")), text_receive_form(text));
}

TEST_F(Interop, BinaryFromTheZ88ArrivesByteExact) {
  const std::string data = every_byte_value(8) +
                           "\r\n\x1b"
                           "E\x1bZ" +
                           every_byte_value();
  write_file(z88_path("ALL.BIN"), data);
  receive_on_host("C", "ALL.BIN");
  EXPECT_EQ(read_file(host_.path("ALL.BIN")), data);
}

TEST_F(Interop, EmptyFileFromTheZ88GivesAnEmptyHostFile) {
  write_file(z88_path("EMPTY"), "");
  write_file(host_.path("EMPTY"), "old content");
  receive_on_host("C", "EMPTY");
  EXPECT_TRUE(z88test::file_exists(host_.path("EMPTY")));
  EXPECT_EQ(read_file(host_.path("EMPTY")), "");
}

TEST_F(Interop, TextToTheZ88EndsEachLineWithCrAndKeepsEveryOtherByte) {
  // In a host text file CR is dropped, LF ends a line and Ctrl-Z ends the
  // file: every other byte value goes across.
  std::string others;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n' && b != 0x1A) others += static_cast<char>(b);
  }
  const std::string long_line(600, 'L');
  write_file(host_.path("note.txt"),
             "first\n" + long_line + "\n\ncr\rdropped\n" + others + "\nlast without end");
  auto z88 = send_from_host("B", "note.txt");
  EXPECT_EQ(z88->wait_exit(0), 0) << z88->output();
  EXPECT_EQ(read_file(z88_path("note.txt")), "first\r" + long_line.substr(0, 511) + "\r" +
                                                 long_line.substr(511) + "\r\rcrdropped\r" +
                                                 others + "\rlast without end\r");
}

TEST_F(Interop, BinaryToTheZ88OnSevenBitsArrivesByteExact) {
  const std::string data = every_byte_value(4) +
                           "\x1bZ\x1b"
                           "E";
  write_file(host_.path("all.bin"), data);
  auto z88 = send_from_host("D", "all.bin");
  EXPECT_EQ(z88->wait_exit(0), 0) << z88->output();
  EXPECT_NE(z88->output().find("Stored all.bin as ./all.bin (1028 bytes)"), std::string::npos)
      << z88->output();
  EXPECT_EQ(read_file(z88_path("all.bin")), data);
}

// A real Z88 keeps no file of no bytes: its Send of the name then finds none.
TEST_F(Interop, EmptyFileToTheZ88IsNotStored) {
  write_file(host_.path("empty.txt"), "");
  auto z88 = send_from_host("B", "empty.txt");
  EXPECT_EQ(z88->wait_exit(0), 1) << z88->output();
  EXPECT_NE(z88->output().find("empty.txt not stored: it has no data"), std::string::npos)
      << z88->output();
  EXPECT_FALSE(z88test::file_exists(z88_path("empty.txt")));
}

TEST_F(Interop, BinaryAboveSevenBitsSurvivesARoundTripOnSevenBits) {
  std::string data;
  for (int b = 0x80; b < 256; ++b) data += static_cast<char>(b);
  data += every_byte_value();
  write_file(host_.path("high.bin"), data);
  auto there = send_from_host("D", "high.bin");
  EXPECT_EQ(there->wait_exit(0), 0) << there->output();
  std::filesystem::remove(host_.path("high.bin"));
  receive_on_host("C", "high.bin");
  EXPECT_EQ(read_file(host_.path("high.bin")), data);
}

TEST_F(Interop, BinaryAboveSevenBitsSentOnEightBitsIsReportedCorrupted) {
  write_file(host_.path("high.bin"), "caf\xE9");
  set_eight_bit_transfers();
  auto z88 = send_from_host("D", "high.bin");
  EXPECT_EQ(z88->wait_exit(0), 1) << z88->output();
  EXPECT_NE(z88->output().find("high.bin is corrupted"), std::string::npos) << z88->output();
  EXPECT_NE(read_file(z88_path("high.bin")), "caf\xE9");
}

TEST_F(Interop, PrinterOutputIsCapturedUntilEscEsc) {
  const std::string printout =
      "Page 1\r\n\x1b"
      "E\x1b[1mbold" +
      every_byte_value();
  write_file(z88_path("PRINT.TXT"), printout);
  press("E");
  ASSERT_TRUE(host_.wait_for("Send <ESC><ESC> to exit\n"));
  // Without the power-up bytes, which would be captured as printer data.
  auto z88 = z88sim({"--no-xon", "print", "PRINT.TXT"});
  expect_completed(*z88);
  expect_menu_back();
  EXPECT_EQ(read_file(host_.path("z88print.prn")), printout);
}

TEST_F(Interop, BatchCapturedWithFIsListedAndRestoredWithGIntoABatchReceive) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"ONE.TXT", "first file\r"},
      {"TWO.BIN", every_byte_value(2)},
      {"EMPTY", ""},
      {"THREE.TXT", std::string(3000, 'z') + "\r"},
  };
  std::vector<std::string> send = {"send"};
  for (const auto& [name, data] : files) {
    write_file(z88_path(name), data);
    send.push_back(name);
  }
  choose("F", "Batch Save File : ", "backup.z88");
  ASSERT_TRUE(host_.wait_for("Initiate transfer from Z88 now ...\n\n"));
  // A wildcard Send, then End batch: two choices on the Z88.
  expect_completed(*z88sim(send));
  expect_completed(*z88sim({"end-batch"}));
  expect_menu_back();

  choose("H", "Batch File to Catalog : ", "backup.z88");
  ASSERT_TRUE(host_.wait_for("Total of        4 files")) << host_.output();
  for (const auto& [name, data] : files) {
    EXPECT_NE(host_.screen().find(":RAM.0/" + name), std::string::npos) << name;
    EXPECT_NE(host_.screen().find(" " + std::to_string(data.size()) + "\n"), std::string::npos)
        << name;
  }
  press(" ");
  ASSERT_TRUE(host_.wait_for_screen(kMainMenu));

  // Into a folder that is not there yet; the empty file is not stored, as
  // a Z88 keeps none, and that is counted and makes the status 1.
  auto z88 = send_batch_from_host("backup.z88", "restored", 1);
  EXPECT_NE(z88->output().find("3 files received, 1 not stored"), std::string::npos)
      << z88->output();
  for (const auto& [name, data] : files) {
    if (data.empty()) {
      EXPECT_FALSE(z88test::file_exists(z88_path("restored/" + name))) << name;
    } else {
      EXPECT_EQ(read_file(z88_path("restored/" + name)), data) << name;
    }
  }
}

// A whole Z88, folders included: Send of //* into F, then onto an empty Z88
// whose folders are made first, with the popdown left and opened again
// after the Send, into a Batch receive from G.
TEST_F(Interop, TreeBackedUpWithSendOfEveryFileIsRestoredIntoItsFolders) {
  ASSERT_NO_FATAL_FAILURE(back_up_tree_with_send_of_every_file(kTree, "tree.z88"));

  restore_into_an_empty_z88("tree.z88",
                            "mkdir A\nmkdir A/B\nmkdir :RAM.0/DOCS\ns ZED.TXT\nx\nb\nq\n");
}

// Did the restore work: the restored Z88, backed up again, holds what the
// backup held, though it sends its files in another order; and a change
// made on it afterwards is what the next backup's diff names.
TEST_F(Interop, RestoredZ88BackedUpAgainDiffersFromTheBackupOnlyByLaterChanges) {
  ASSERT_NO_FATAL_FAILURE(back_up_tree_with_send_of_every_file(kTree, "tree.z88"));
  restore_into_an_empty_z88("tree.z88",
                            "mkdir A\nmkdir A/B\nmkdir :RAM.0/DOCS\ns ZED.TXT\nx\nb\nq\n");
  ASSERT_NO_FATAL_FAILURE(back_up_z88("empty", "again.z88"));

  const z88test::CommandOptions here = {.directory = host_.directory()};
  auto diff = z88test::run_command(Z88BATCH_PROGRAM, {"diff", "tree.z88", "again.z88"}, here);
  EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
  EXPECT_EQ(diff.out, "");
  EXPECT_EQ(diff.err, "");

  write_file(z88_path("empty/A/A1.TXT"), "in A, changed\r");
  write_file(z88_path("empty/NEW.TXT"), "new\r");
  std::filesystem::remove(z88_path("empty/DOCS/D2.TXT"));
  ASSERT_NO_FATAL_FAILURE(back_up_z88("empty", "later.z88"));
  diff = z88test::run_command(Z88BATCH_PROGRAM, {"diff", "again.z88", "later.z88"}, here);
  EXPECT_EQ(diff.status, 1) << diff.err;
  EXPECT_EQ(diff.out, "M :RAM.0/A/A1.TXT\n- :RAM.0/DOCS/D2.TXT\n+ :RAM.0/NEW.TXT\n");
}

// The README's restore onto an empty Z88, of a backup unpacked on the host
// and packed again from its folders: check finds nothing, each line of
// folders is made with the Filer's Create Directory, the popdown is opened
// afresh, and Batch receive stores every file in its folder.
TEST_F(Interop, BackupPackedAgainFromItsFoldersIsRestoredAsTheReadmeSays) {
  ASSERT_NO_FATAL_FAILURE(back_up_tree_with_send_of_every_file(kTree, "tree.z88"));

  const z88test::CommandOptions here = {.directory = host_.directory()};
  std::filesystem::create_directory(host_.path("unpacked"));
  ASSERT_EQ(z88test::run_command(Z88BATCH_PROGRAM, {"extract", "tree.z88", "-C", "unpacked"}, here)
                .status,
            0);
  const auto packed =
      z88test::run_command(Z88BATCH_PROGRAM, {"create", "again.z88", "-C", "unpacked"}, here);
  ASSERT_EQ(packed.status, 0) << packed.err;
  const auto check = z88test::run_command(Z88BATCH_PROGRAM, {"check", "again.z88"}, here);
  EXPECT_EQ(check.status, 0) << check.out;
  const auto folders = z88test::run_command(Z88BATCH_PROGRAM, {"folders", "again.z88"}, here);
  ASSERT_EQ(folders.status, 0) << folders.err;
  EXPECT_EQ(folders.out, ":RAM.0/A\n:RAM.0/A/B\n:RAM.0/DOCS\n");

  std::string restore;
  for (size_t at = 0, end; (end = folders.out.find('\n', at)) != std::string::npos; at = end + 1) {
    restore += "mkdir " + folders.out.substr(at, end - at) + "\n";
  }
  restore_into_an_empty_z88("again.z88", restore + "x\nb\nq\n");
}

// On the default 7-bit line: create escapes every byte a 7-bit line cannot
// carry, so G sends the batch file as it is.
TEST_F(Interop, BatchMadeByZ88batchCreateIsStoredWholeByABatchReceive) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"ALL.BIN", every_byte_value(3)},
      {"EMPTY", ""},
      {"ESCAPES.DAT",
       "\x1b"
       "E\x1bZ\x1bN\x1b"
       "F\x1b"
       "B41\x1b\x1b\r\n\t"},
      {"ABCDEFGHIJKL.TXT", "Dear Sir,\r" + std::string(3000, 'z') + "\r"},
  };
  std::vector<std::string> create = {"create", "many.z88", "--prefix", ":RAM.1/FROMHOST/"};
  for (const auto& [name, data] : files) {
    write_file(host_.path(name), data);
    create.push_back(name);
  }
  z88test::CommandOptions in_host_folder;
  in_host_folder.directory = host_.directory();
  const z88test::CommandResult made =
      z88test::run_command(Z88BATCH_PROGRAM, create, in_host_folder);
  ASSERT_EQ(made.status, 0) << made.err;

  // As on a Z88, the directory FROMHOST of the names must be there.
  std::filesystem::create_directories(z88_path("received/FROMHOST"));
  auto z88 = send_batch_from_host("many.z88", "received", 1);
  EXPECT_NE(z88->output().find("3 files received, 1 not stored"), std::string::npos)
      << z88->output();
  for (const auto& [name, data] : files) {
    const std::string stored = "received/FROMHOST/" + name;
    if (data.empty()) {
      EXPECT_NE(z88->output().find(":RAM.1/FROMHOST/" + name + " not stored: it has no data"),
                std::string::npos)
          << z88->output();
      EXPECT_FALSE(z88test::file_exists(z88_path(stored))) << name;
      continue;
    }
    EXPECT_NE(z88->output().find("Stored :RAM.1/FROMHOST/" + name + " as " + stored + " (" +
                                 std::to_string(data.size()) + " bytes)"),
              std::string::npos)
        << z88->output();
    EXPECT_EQ(read_file(z88_path(stored)), data) << name;
  }
}

// A real Z88's Batch receive stores a name cut at a character it cannot
// hold and goes on past an empty file, but ends at the first name it
// refuses: nothing after it is stored. A link inside the folder is
// replaced, not written through.
TEST_F(Interop, BatchReceiveEndsAtTheFirstNameAZ88RefusesAndStoresWhatCameBefore) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"ONE.TXT", "first\r"},
      {"lower.txt", "lower case\r"},
      {"under_score.t", "ends at the underscore\r"},
      {"EMPTY", ""},
      {"NOTE.TXT", "over a link\r"},
      {"sub/x.txt", "no folder sub\r"},
      {"A.B.C", "after the refusal\r"},
      {"LAST.TXT", "last\r"},
  };
  std::string batch;
  for (const auto& [name, data] : files) {
    batch += "\x1bN" + name + "\x1b" + "F" + data + "\x1b" + "E";
  }
  write_file(host_.path("mixed.z88"), batch + "\x1bZ");
  std::filesystem::create_directory(z88_path("in"));
  write_file(z88_path("escaped.txt"), "outside the folder");
  std::filesystem::create_symlink("../escaped.txt", z88_path("in/NOTE.TXT"));

  auto z88 = send_batch_from_host("mixed.z88", "in", 1);
  for (const char* report :
       {"EMPTY not stored", "sub/x.txt not stored: File not found; the batch ends here",
        "4 files received, 1 not stored"}) {
    EXPECT_NE(z88->output().find(report), std::string::npos) << report << "\n" << z88->output();
  }
  EXPECT_EQ(z88->output().find("A.B.C"), std::string::npos) << z88->output();
  EXPECT_EQ(z88test::files_in(z88_path("in")), (std::map<std::string, std::string>{
                                                   {"ONE.TXT", "first\r"},
                                                   {"lower.txt", "lower case\r"},
                                                   {"under", "ends at the underscore\r"},
                                                   {"NOTE.TXT", "over a link\r"},
                                               }));
  EXPECT_FALSE(std::filesystem::is_symlink(z88_path("in/NOTE.TXT")));
  EXPECT_EQ(read_file(z88_path("escaped.txt")), "outside the folder");
}

TEST_F(Interop, PopdownTakesChoicesOneAfterAnotherOnOneLine) {
  // Newest first, as the Z88's Send goes through a folder.
  write_file(z88_path("A.TXT"), "a\r");
  write_file(z88_path("B.TXT"), "b\r");
  std::filesystem::last_write_time(z88_path("A.TXT"),
                                   std::filesystem::file_time_type::clock::now());
  std::filesystem::last_write_time(
      z88_path("B.TXT"), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  write_file(z88_path("choices"), "s *.TXT\nl\ne\nq\n");
  choose("F", "Batch Save File : ", "two.z88");
  ASSERT_TRUE(host_.wait_for("Initiate transfer from Z88 now ...\n\n"));
  auto z88 = host_.start_peer(Z88SIM_PROGRAM, {"--fd", "3", "--no-xon", "popdown"}, z88_folder_,
                              z88_path("choices"));
  expect_completed(*z88);
  expect_menu_back();
  EXPECT_NE(z88->output().find("Batch ended"), std::string::npos) << z88->output();
  EXPECT_EQ(read_file(host_.path("two.z88")),
            "\x1bN:RAM.0/A.TXT\x1b"
            "Fa\r\x1b"
            "E\x1bN:RAM.0/B.TXT\x1b"
            "Fb\r\x1b"
            "E\x1bZ");
}

// Ctrl-C at the idle prompt must leave the simulated Z88 on the line, so
// the host's next exchange still has a partner.
TEST_F(Interop, CtrlCAtThePopdownPromptKeepsTheZ88OnTheLine) {
  write_file(z88_path("NOTE.TXT"), "note\r");
  const std::string typed = host_.path("typed");
  ASSERT_EQ(mkfifo(typed.c_str(), 0600), 0);
  auto z88 =
      host_.start_peer(Z88SIM_PROGRAM, {"--fd", "3", "--no-xon", "popdown"}, z88_folder_, typed);
  const int keys = open(typed.c_str(), O_WRONLY);
  ASSERT_GE(keys, 0);
  auto type_in_popdown = [&](const std::string& text) {
    ASSERT_EQ(write(keys, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
  ASSERT_TRUE(z88->wait_for("Z88> ")) << z88->output();
  z88->signal(SIGINT);
  ASSERT_TRUE(z88->wait_for_count("Z88> ", 2)) << z88->output();
  EXPECT_EQ(z88->wait_exit(100), -1) << z88->output();

  press("A");
  ASSERT_TRUE(host_.wait_for("Go into Import/Export and send file (single)\n"));
  type_in_popdown("s NOTE.TXT\n");
  expect_menu_back();
  EXPECT_EQ(read_file(host_.path("NOTE.TXT")), "note\r\n");
  type_in_popdown("q\n");
  EXPECT_EQ(z88->wait_exit(), 0) << z88->output();
  close(keys);
}

TEST_F(Interop, SimulatedZ88ReportsANameTooLongForIt) {
  const std::string name(50, 'n');
  write_file(host_.path(name), "x");
  auto z88 = send_from_host("D", name);
  EXPECT_EQ(z88->wait_exit(0), 1) << z88->output();
  EXPECT_NE(z88->output().find(name + " not stored: Poor data received"), std::string::npos)
      << z88->output();
}

TEST(InteropOwnLine, HostOpensThePseudoTerminalTheSimulatorCreated) {
  const z88test::TempDirectory temporary;
  const std::string& folder = temporary.directory();
  write_file(folder + "/HELLO.TXT", "hello\r");
  Peer z88(Z88SIM_PROGRAM, {"--pty-link", "line", "send", "HELLO.TXT"}, -1, folder);
  ASSERT_TRUE(z88.wait_for("Line for the host: /dev/pts/")) << z88.output();
  std::filesystem::create_directory(folder + "/host");
  SessionOptions options;
  options.directory = folder + "/host";
  options.line_from_path = folder + "/line";
  Session host(options);
  ASSERT_TRUE(host.wait_for_key_read());
  host.type("A");
  EXPECT_EQ(z88.wait_exit(), 0) << z88.output();
  EXPECT_TRUE(host.wait_for_screen(kMainMenu)) << host.output();
  EXPECT_EQ(read_file(folder + "/host/HELLO.TXT"), "hello\r\n");
  EXPECT_FALSE(z88test::file_exists(folder + "/line")) << "the link outlived the simulator";
}

}  // namespace
