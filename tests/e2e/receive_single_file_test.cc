/*
 * Tests receiving one file from the Z88, as text with key A or as binary with key C. The tests run
 * the program in a session, start a receive, play the Z88 on the line, and then check the screens
 * or error codes and mostly the whole contents of the working directory. Tables of cases cover the
 * data format, the errors and links in the way; single tests cover a full disk and what stays on
 * the line for a later receive. Clears of the screen mark progress: without an error, 1 is the
 * first menu, 2 the receive screen and 3 the menu after it.
 */
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "harness/bytes.h"
#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::error_screen;
using z88test::esc;
using z88test::every_byte_value;
using z88test::expect_error_then_menu;
using z88test::files_in;
using z88test::kClear;
using z88test::kMainMenu;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;
using z88test::start_receive;
using z88test::z88_file;
using Files = std::map<std::string, std::string>;

constexpr const char* kTextScreen =
    "\nZ88 -> Host text file transfer\n\nGo into Import/Export and send file (single)\n";
constexpr const char* kBinaryScreen =
    "\nZ88 -> Host binary file transfer\n\nGo into Import/Export and send file (single)\n";

// One receive that succeeds: line is the raw bytes the Z88 sends, and stored is everything the
// working directory must hold afterwards, so an extra file fails the case as well.
struct ReceiveCase {
  const char* name;
  char key;
  std::string line;
  Files stored;
};

// gtest calls this to describe a case in its messages; without it the struct would be printed as
// raw bytes.
void PrintTo(const ReceiveCase& test, std::ostream* out) { *out << test.name; }

class Receive : public testing::TestWithParam<ReceiveCase> {};

TEST_P(Receive, StoresTheFileAndGoesBackToTheMenuWithoutAWord) {
  const ReceiveCase& test = GetParam();
  Session z88ie;
  start_receive(z88ie, test.key);
  // Counted before the data go out, so the next clear is the one that ends the receive.
  const size_t clears = z88ie.clears();
  z88ie.send_line(test.line);
  ASSERT_TRUE(z88ie.wait_for_clears(clears + 1));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  const std::string receive_screen = test.key == 'A' ? kTextScreen : kBinaryScreen;
  // The two screens must follow each other with nothing between, so even a message wiped at once
  // by the menu would fail here.
  EXPECT_TRUE(z88ie.output().ends_with(kClear + receive_screen + kClear + kMainMenu));
  EXPECT_EQ(files_in(z88ie.directory()), test.stored);
}

// In TextExample the xx before the first ESC is skipped, ESC N gives A/B/C.TXT, of which C.TXT is
// kept, and hi CR becomes hi CR LF; key C stores it unchanged. In text each CR and each LF is a
// line end by itself, so a CR LF pair gives two. For TextStoresMalformedCrAsAByte take G as the
// digit 16: BGD is 16 * 16 + 13 = 269, whose low 8 bits are a CR, but as the value is not 13 a
// lone CR is stored. BGA is 266, whose low bits are an LF, and that does become CR LF.
const ReceiveCase kReceiveCases[] = {
    {"TextExample", 'A', "xx" + esc("NA/B/C.TXT") + esc("Fhi\r") + esc("E"), {{"C.TXT", "hi\r\n"}}},
    {"BinaryExample", 'C', "xx" + esc("NA/B/C.TXT") + esc("Fhi\r") + esc("E"), {{"C.TXT", "hi\r"}}},
    {"TextStoresEachCrAndLfAsALineEnd",
     'A',
     z88_file("NOTE.TXT", "a\r\nb\nc\rd"),
     {{"NOTE.TXT", "a\r\n\r\nb\r\nc\r\nd"}}},
    {"TextDecodesEscapedLineEndsFirst",
     'A',
     esc("NNOTE.TXT") + esc("F") + "a" + esc("B0D") + "b" + esc("B0A") + esc("E"),
     {{"NOTE.TXT", "a\r\nb\r\n"}}},
    {"TextKeepsOtherControlBytes",
     'A',
     z88_file("CTRL.TXT", "\x01\t\x1a\x7f\x1b"),
     {{"CTRL.TXT", "\x01\t\x1a\x7f\x1b"}}},
    {"TextEveryByteValue",
     'A',
     z88_file(":RAM.0/ALL.TXT", every_byte_value()),
     {{"ALL.TXT", z88test::text_receive_form(every_byte_value())}}},
    {"BinaryEveryByteValueZ88Style",
     'C',
     z88_file(":RAM.0/DATA/ALL.BIN", every_byte_value()),
     {{"ALL.BIN", every_byte_value()}}},
    {"BinaryTakesPlainEightBitBytes",
     'C',
     esc("NHIGH.BIN") + esc("F\x80\xfe\xff") + esc("E"),
     {{"HIGH.BIN", "\x80\xfe\xff"}}},
    // A malformed escape stores the low 8 bits of its value; only a value of
    // exactly CR is a line end.
    {"BinaryStoresLowBitsOfMalformedEscapes",
     'C',
     esc("NODD.BIN") + esc("F") + esc("Ba0") + esc("BG1") + esc("E"),
     {{"ODD.BIN", "\xa0\x01"}}},
    {"TextStoresMalformedCrAsAByte",
     'A',
     esc("NODD.TXT") + esc("F") + esc("BGD") + esc("BGA") + esc("E"),
     {{"ODD.TXT", "\r\r\n"}}},
    {"EscZEndsTheData", 'C', esc("NEND.BIN") + esc("Fab") + esc("Z"), {{"END.BIN", "ab"}}},
    {"EmptyData", 'C', esc("NEMPTY.BIN") + esc("F") + esc("E"), {{"EMPTY.BIN", ""}}},
    {"EmptyTextData", 'A', esc("NEMPTY.TXT") + esc("F") + esc("Z"), {{"EMPTY.TXT", ""}}},
    {"NameWithoutPath", 'C', z88_file("PLAIN", "p"), {{"PLAIN", "p"}}},
    {"NameWithDotDotInThePath", 'C', z88_file(":RAM.0/../UP.BIN", "u"), {{"UP.BIN", "u"}}},
    {"OnlyTheFirstOfSeveralFiles",
     'C',
     z88_file(":RAM.0/ONE", "1") + z88_file(":RAM.0/TWO", "2") + esc("Z"),
     {{"ONE", "1"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Receive, testing::ValuesIn(kReceiveCases),
                         [](const testing::TestParamInfo<ReceiveCase>& case_info) {
                           // This becomes part of the test's name, so names in a table must differ
                           // and hold no spaces or punctuation.
                           return std::string(case_info.param.name);
                         });

// One receive that fails. Where line_closes is false the bytes alone must bring the error, with
// the line still open; where it is true the end of the line causes it. stored lists what is left
// behind: a file already created when its data break off is kept with the bytes received so far.
struct FailureCase {
  const char* name;
  char key;
  std::string line;
  bool line_closes;  // after `line`
  int code;
  const char* message;
  Files stored;
};

void PrintTo(const FailureCase& test, std::ostream* out) { *out << test.name; }

class ReceiveFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReceiveFailure, ShowsTheErrorAndAKeyBringsTheMenuBack) {
  const FailureCase& test = GetParam();
  Session z88ie;
  start_receive(z88ie, test.key);
  z88ie.send_line(test.line);
  if (test.line_closes) z88ie.close_line();
  expect_error_then_menu(z88ie, test.code, test.message);
  EXPECT_EQ(files_in(z88ie.directory()), test.stored);
  // The program must outlive the error, even in the cases where the line has closed; -1 means that
  // it has not ended.
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
}

constexpr const char* kSync = "Error synchronizing with Z88";
constexpr const char* kBadName = "Bad file name header";
constexpr const char* kBadStart = "Bad start of file header";
constexpr const char* kCannotCreate = "Error opening output file";
constexpr const char* kBadStructure = "Unable to process batch file - bad file structure";
constexpr const char* kLineEnded = "End of file from Z88 while receiving file";

// How far the receive got picks the error. No ESC at all is kSyncFailed, an ESC without N after it
// kBadNameHeader, a name without ESC F after it kBadFileHeader, and a last component that is
// empty, . or .. kOutputCannotOpen. In the data, an ESC sequence that is unexpected or cut short
// is kBadBatchStructure, while a line that closes between sequences is kReceiveLineEnded. So
// closing inside ESC B4 leaves ab and gives the former; closing after ESC B41 and c leaves abAc,
// 41 being hex for A, and gives the latter.
const FailureCase kFailureCases[] = {
    {"LineClosesAtOnce", 'A', "", true, kSyncFailed, kSync, {}},
    {"LineClosesBeforeAnyEsc", 'C', "noise\r\nN", true, kSyncFailed, kSync, {}},
    {"NotNAfterTheFirstEsc",
     'A',
     "xx" + esc("FNAME") + esc("F"),
     false,
     kBadNameHeader,
     kBadName,
     {}},
    {"EscAfterTheFirstEsc", 'C', esc(esc("NNAME")), false, kBadNameHeader, kBadName, {}},
    {"LineClosesAfterTheFirstEsc", 'C', esc(""), true, kBadNameHeader, kBadName, {}},
    {"NotFAfterTheName", 'A', esc("NNAME") + esc("Edata"), false, kBadFileHeader, kBadStart, {}},
    {"LineClosesInTheName", 'C', esc("N:RAM.0/NAME"), true, kBadFileHeader, kBadStart, {}},
    {"LineClosesAfterTheName", 'C', esc("NNAME") + esc(""), true, kBadFileHeader, kBadStart, {}},
    {"NameEndsInSlash",
     'A',
     z88_file(":RAM.0/DIR/", "x"),
     false,
     kOutputCannotOpen,
     kCannotCreate,
     {}},
    {"EmptyName", 'C', z88_file("", "x"), false, kOutputCannotOpen, kCannotCreate, {}},
    {"NameIsDot", 'C', z88_file(".", "x"), false, kOutputCannotOpen, kCannotCreate, {}},
    {"NameIsDotDot", 'C', z88_file("..", "x"), false, kOutputCannotOpen, kCannotCreate, {}},
    {"LastComponentIsDot",
     'A',
     z88_file(":RAM.0/.", "x"),
     false,
     kOutputCannotOpen,
     kCannotCreate,
     {}},
    {"LastComponentIsDotDot",
     'C',
     z88_file(":RAM.0/..", "x"),
     false,
     kOutputCannotOpen,
     kCannotCreate,
     {}},
    {"StartOfNameInTheData",
     'C',
     esc("NBAD") + esc("Fab") + esc("NX") + esc("Fc"),
     false,
     kBadBatchStructure,
     kBadStructure,
     {{"BAD", "ab"}}},
    {"LineClosesAfterEscInTheData",
     'A',
     esc("NBAD") + esc("Fab") + esc(""),
     true,
     kBadBatchStructure,
     kBadStructure,
     {{"BAD", "ab"}}},
    {"LineClosesInsideEscB",
     'C',
     esc("NBAD") + esc("Fab") + esc("B4"),
     true,
     kBadBatchStructure,
     kBadStructure,
     {{"BAD", "ab"}}},
    {"LineClosesInTheData",
     'C',
     esc("NCUT") + esc("Fab") + esc("B41") + "c",
     true,
     kReceiveLineEnded,
     kLineEnded,
     {{"CUT", "abAc"}}},
    {"LineClosesInTheTextData",
     'A',
     esc("NCUT") + esc("Fa\rb"),
     true,
     kReceiveLineEnded,
     kLineEnded,
     {{"CUT", "a\r\nb"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReceiveFailure, testing::ValuesIn(kFailureCases),
                         [](const testing::TestParamInfo<FailureCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

// All three files go out at once, so the first receive must stop right after its own ESC E and
// lose nothing that follows. The second, in text, then gets TWO.TXT with its CR stored as CR LF,
// and THREE is not stored. Each receive adds two clears, for its own screen and for the menu,
// hence 3 and then 5.
TEST(ReceiveSingleFile, ASecondReceiveGetsTheNextFileTheZ88Sent) {
  Session z88ie;
  start_receive(z88ie, 'C');
  z88ie.send_line("xx" + z88_file(":RAM.0/ONE.BIN", every_byte_value()) +
                  z88_file(":RAM.0/TWO.TXT", "two\r") + z88_file(":RAM.0/THREE", "3") + esc("Z"));
  ASSERT_TRUE(z88ie.wait_for_clears(3));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"ONE.BIN", every_byte_value()}}));
  start_receive(z88ie, 'A');
  ASSERT_TRUE(z88ie.wait_for_clears(5));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(files_in(z88ie.directory()),
            (Files{{"ONE.BIN", every_byte_value()}, {"TWO.TXT", "two\r\n"}}));
}

// The old file has 5000 bytes and the new one 5, so a file written over but not shortened would
// show its old tail.
TEST(ReceiveSingleFile, ReplacesAnExistingFileWithoutAsking) {
  Session z88ie;
  z88test::write_file(z88ie.path("NOTE.TXT"), std::string(5000, 'o'));
  start_receive(z88ie, 'A');
  z88ie.send_line(z88_file(":RAM.0/NOTE.TXT", "new\r"));
  ASSERT_TRUE(z88ie.wait_for_clears(3));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"NOTE.TXT", "new\r\n"}}));
}

// Something of the received name that is not a file is left as it is; a FIFO
// with no reader is not waited for.
struct NotAFileCase {
  const char* name;
  // Chooses what the test puts in the way, and is also the type that must still be there
  // afterwards.
  std::filesystem::file_type type;
};

void PrintTo(const NotAFileCase& test, std::ostream* out) { *out << test.name; }

class ReceiveOverNotAFile : public testing::TestWithParam<NotAFileCase> {};

TEST_P(ReceiveOverNotAFile, CannotBeCreated) {
  const NotAFileCase& test = GetParam();
  Session z88ie;
  const std::string path = z88ie.path("SUB");
  if (test.type == std::filesystem::file_type::directory) {
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  } else {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  }
  start_receive(z88ie, 'C');
  z88ie.send_line(z88_file(":RAM.0/SUB", "x"));
  // A plain open of the FIFO for writing would block, as it has no reader, and this error would
  // not appear.
  expect_error_then_menu(z88ie, kOutputCannotOpen, kCannotCreate);
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"SUB", "<not a file>"}}));
  EXPECT_EQ(std::filesystem::symlink_status(path).type(), test.type);
  if (test.type == std::filesystem::file_type::directory) {
    EXPECT_TRUE(std::filesystem::is_empty(path));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveOverNotAFile,
    testing::Values(NotAFileCase{"ADirectory", std::filesystem::file_type::directory},
                    NotAFileCase{"AFifoWithNoReader", std::filesystem::file_type::fifo}),
    [](const testing::TestParamInfo<NotAFileCase>& case_info) {
      return std::string(case_info.param.name);
    });

// ../UP is stored as UP and A/../../UP2 as UP2, both in work, while .. and /tmp/.. end in .. and
// are refused. work lies in a parent directory made for this test, so a file written one level up
// would show there as another entry.
TEST(ReceiveSingleFile, CreatesNothingOutsideTheCurrentDirectory) {
  const z88test::TempDirectory parent;
  const std::string work = parent.path("work");
  ASSERT_EQ(mkdir(work.c_str(), 0755), 0);
  // Only the last component counts, and it names no file outside.
  const std::pair<const char*, bool> names[] = {
      {"..", false}, {"../UP", true}, {"/tmp/..", false}, {"A/../../UP2", true}};
  // One session for all: a refused file's data are read off the line too,
  // so the next receive starts at the next file.
  SessionOptions options;
  options.directory = work;
  Session z88ie(options);
  for (const auto& [name, creatable] : names) {
    start_receive(z88ie, 'C');
    z88ie.send_line(z88_file(name, "x"));
    if (!creatable) {
      expect_error_then_menu(z88ie, kOutputCannotOpen, kCannotCreate);
    } else {
      ASSERT_TRUE(z88ie.wait_for_clears(3));
      ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << name << z88ie.screen();
    }
  }
  EXPECT_EQ(files_in(parent.directory()), (Files{{"work", "<not a file>"}}));
  EXPECT_EQ(files_in(work), (Files{{"UP", "x"}, {"UP2", "x"}}));
}

// One link, NOTE.DAT, lying where the received file goes. target is joined to the path of the
// outside directory, so .. means the parent of both directories; that exists already, hence its
// empty target_kind. stored differs from data only where text turns a CR into CR LF.
struct LinkCase {
  const char* name;
  char key;
  std::string data;
  std::string stored;
  // What the link points to, beside the working directory, and what is made
  // there first: "file", "directory" or nothing.
  const char* target;
  const char* target_kind;
};

void PrintTo(const LinkCase& test, std::ostream* out) { *out << test.name; }

class ReceiveOverALink : public testing::TestWithParam<LinkCase> {};

// A link gives way, unlike the directory and the FIFO above, which are refused. The program
// therefore has to judge the entry itself and not what it points to, or ToADirectoryOutside would
// end in an error. ToNothingYetOutside is there because creating a file through a dangling link
// would make MISSING in the outside directory.
TEST_P(ReceiveOverALink, ReplacesTheLinkAndLeavesWhatItPointsToAlone) {
  const LinkCase& test = GetParam();
  // The session's working directory and one beside it.
  const z88test::TempDirectory parent;
  const std::string outside = parent.path("outside");
  std::filesystem::create_directory(outside);
  std::filesystem::create_directory(parent.path("work"));
  const std::string target = outside + "/" + test.target;
  if (strcmp(test.target_kind, "file") == 0) z88test::write_file(target, "outside\n");
  if (strcmp(test.target_kind, "directory") == 0) std::filesystem::create_directory(target);
  // Taken once the target has been made, so that afterwards only a change by the receive can make
  // a difference.
  const Files outside_before = files_in(outside);
  SessionOptions options;
  options.directory = parent.path("work");
  Session z88ie(options);
  std::filesystem::create_symlink(target, z88ie.path("NOTE.DAT"));
  start_receive(z88ie, test.key);
  z88ie.send_line(z88_file(":RAM.0/NOTE.DAT", test.data));
  ASSERT_TRUE(z88ie.wait_for_clears(3));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(files_in(outside), outside_before);
  // files_in shows a directory as an entry without its contents, so a file put inside it needs
  // this check of its own.
  if (strcmp(test.target_kind, "directory") == 0) {
    EXPECT_TRUE(std::filesystem::is_empty(target));
  }
  EXPECT_EQ(std::filesystem::symlink_status(z88ie.path("NOTE.DAT")).type(),
            std::filesystem::file_type::regular);
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"NOTE.DAT", test.stored}}));
}

const LinkCase kLinkCases[] = {
    {"ToAFileOutside", 'C', every_byte_value(), every_byte_value(), "TARGET", "file"},
    {"ToAFileOutsideInText", 'A', "new\r", "new\r\n", "TARGET", "file"},
    {"ToNothingYetOutside", 'C', "x", "x", "MISSING", ""},
    {"ToADirectoryOutside", 'C', "x", "x", "DIR", "directory"},
    {"ToTheDirectoryAbove", 'C', "x", "x", "..", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReceiveOverALink, testing::ValuesIn(kLinkCases),
                         [](const testing::TestParamInfo<LinkCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

// With a limit of 0 the file can be created but not one byte written to it. That is why the error
// is kOutputWriteFailed and not the kOutputCannotOpen of a refused name.
TEST(ReceiveSingleFile, AFullDiskAtTheCloseGivesError404) {
  SessionOptions options;
  options.file_size_limit = 0;
  Session z88ie(options);
  start_receive(z88ie, 'C');
  z88ie.send_line(z88_file("FULL.BIN", "some data"));
  expect_error_then_menu(z88ie, kOutputWriteFailed, "Error writing output file");
}

// The first 1000 bytes of BIG.BIN are written and stay on the disk although the receive fails. The
// limit holds for each file by itself, so the 6 bytes of SMALL.BIN still fit. Both files are sent
// in one go, before the error is shown.
TEST(ReceiveSingleFile, AFullDiskMidFileIsReportedOnceAndTheLineStaysInStep) {
  SessionOptions options;
  options.file_size_limit = 1000;
  Session z88ie(options);
  start_receive(z88ie, 'C');
  std::string big;
  for (int i = 0; i < 200; ++i) big += every_byte_value();
  z88ie.send_line(z88_file("BIG.BIN", big) + z88_file("SMALL.BIN", "small\x80"));
  expect_error_then_menu(z88ie, kOutputWriteFailed, "Error writing output file");
  std::string output = z88ie.output();
  // The first and the last match differ as soon as the word occurs twice, as it would if a later
  // failed write brought the error up again.
  EXPECT_EQ(output.find("VARKEL"), output.rfind("VARKEL")) << "reported more than once";
  EXPECT_EQ(read_file(z88ie.path("BIG.BIN")).size(), 1000u);
  // The rest of the big file was read off the line: the next receive gets the
  // next file.
  start_receive(z88ie, 'C');
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("SMALL.BIN")), "small\x80");
}

// Two errors come in turn, each waiting for a key: first that the line ended inside the data, then
// that abc could not be written under the limit of 0. The test answers the first one itself,
// because expect_error_then_menu looks for the menu after its key and here a second error follows.
TEST(ReceiveSingleFile, ALineEndingOnAFullDiskReportsBoth) {
  SessionOptions options;
  options.file_size_limit = 0;
  Session z88ie(options);
  start_receive(z88ie, 'A');
  z88ie.send_line(esc("NCUT.TXT") + esc("Fabc"));
  z88ie.close_line();
  ASSERT_TRUE(z88ie.wait_for_screen(error_screen(kReceiveLineEnded, kLineEnded))) << z88ie.screen();
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type(" ");
  expect_error_then_menu(z88ie, kOutputWriteFailed, "Error writing output file");
}

// The up arrow arrives as ESC [ A, and its last byte is the key that starts a text receive. A menu
// that took the bytes one by one would start one, and the file already waiting on the line would
// be stored. The clears run: 1 the first menu, 2 the menu after the arrow, 3 after the space, 4
// the receive screen, 5 the menu after it.
TEST(ReceiveSingleFile, TheUpArrowAtTheMenuDoesNotStartAReceive) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  z88ie.send_line(z88_file(":RAM.0/WAITING.TXT", "w\r"));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("\x1b[A");
  ASSERT_TRUE(z88ie.wait_for_clears(2));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  // One more key proves the arrow has been dealt with in full.
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type(" ");
  ASSERT_TRUE(z88ie.wait_for_clears(3));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  // output() still holds what was cleared from the screen, so a receive that had started and ended
  // in between would be found too.
  EXPECT_EQ(z88ie.output().find("Z88 -> Host text file transfer"), std::string::npos);
  EXPECT_TRUE(files_in(z88ie.directory()).empty());
  // The file is still waiting on the line for the receive that A starts.
  start_receive(z88ie, 'A');
  ASSERT_TRUE(z88ie.wait_for_clears(5));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"WAITING.TXT", "w\r\n"}}));
}

}  // namespace
