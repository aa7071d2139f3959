/*
 * Runs the z88batch program on small files and compares its exit status, its messages and the
 * bytes of the batch it writes, mostly for the create command. The fixture gives each test a
 * directory of its own and runs the program there, so tests use bare names such as out.z88 and
 * share no files. Refusals follow one pattern: run, expect status 1 and the exact message, check
 * that no batch appeared, and in several cases run again with --force. Tables of parameters drive
 * the bad names and the usage errors; the latter exit with 2 and need no files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/batch_listing.h"
#include "harness/command.h"
#include "harness/not_a_file.h"
#include "harness/session.h"

namespace {

using z88test::CommandResult;
using z88test::read_file;
using z88test::run_command;
using z88test::stream;
using z88test::write_file;

class Z88BatchCreate : public testing::Test {
 protected:
  // Runs the program with the fixture's directory as its working directory, so relative names in
  // the arguments match dir_.path() of the same name. Only the full-disk test passes a size limit.
  CommandResult z88batch(const std::vector<std::string>& arguments, long file_size_limit = -1) {
    return run_command(Z88BATCH_PROGRAM, arguments,
                       {.directory = dir_.directory(), .file_size_limit = file_size_limit});
  }
  // Takes the names of the top level only, without "." and "..", and sorts them, because
  // directory_iterator promises no order. Comparing the whole list shows a leftover temporary file
  // under whatever name it has.
  std::vector<std::string> names_in_directory() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.directory())) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // googletest builds a new fixture for each test and each parameter, so an out.z88 left by one is
  // not seen by the next.
  z88test::TempDirectory dir_;
};

TEST_F(Z88BatchCreate, EscapesEveryByteButPrintableAsciiCrLfAndTab) {
  // The length 13 is given because the data hold a NUL: built from the bare literal, the string
  // would stop there after 11 bytes. A byte added to the literal needs the count raised too.
  write_file(dir_.path("MIXED"), std::string("A~ \t\r\n\x1b\x7f\x80\xe9\xff\0\x1a", 13));
  const auto result = z88batch({"create", "out.z88", "MIXED"});
  ASSERT_EQ(result.status, 0) << result.err;
  // In stream() text a ^ stands for the ESC byte. Space and ~ are the two ends of the range that
  // goes in plain, and 0x7F, just past ~, is the first above it to become ESC B and two upper-case
  // hex digits.
  EXPECT_EQ(read_file(dir_.path("out.z88")),
            stream("^NMIXED^FA~ \t\r\n^B1B^B7F^B80^BE9^BFF^B00^B1A^E^Z"));
}

TEST_F(Z88BatchCreate, TextTurnsHostLineEndsIntoCrAndEndsAtCtrlZ) {
  // Both CR LF and a lone LF come out as one CR, while the CR with no LF after it is dropped, so
  // "three\rfour" is joined to "threefour". Nothing from the 0x1A on is packed, the 0x1A included.
  write_file(dir_.path("A.TXT"), "one\r\ntwo\nthree\rfour\x1aignored");
  const auto result = z88batch({"create", "--text", "out.z88", "A.TXT"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir_.path("out.z88")), stream("^NA.TXT^Fone\rtwo\rthreefour^E^Z"));
}

TEST_F(Z88BatchCreate, PutsThePrefixBeforeTheBaseNameInTheOrderGiven) {
  std::filesystem::create_directory(dir_.path("sub"));
  write_file(dir_.path("sub/B"), "b");
  write_file(dir_.path("A"), "a");
  // B is given before A so that sorting the files would fail the test. The option stands after the
  // files, which create must accept, and "sub/" must not reach the stored name.
  const auto result = z88batch({"create", "out.z88", "sub/B", "A", "--prefix=:RAM.1/X/"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir_.path("out.z88")), stream("^N:RAM.1/X/B^Fb^E^N:RAM.1/X/A^Fa^E^Z"));
}

// One name that create refuses. The title becomes part of the test's name, so it must be unique
// and hold only letters and digits; why is the reason exactly as the message words it.
struct BadName {
  const char* title;
  std::string name;
  std::string why;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of BadName.
// Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const BadName& b, std::ostream* os) { *os << b.title; }

// Takes WithParamInterface and not TestWithParam, since the latter would bring in a second
// testing::Test base beside the fixture's.
class Z88BatchCreateRefuses : public Z88BatchCreate, public testing::WithParamInterface<BadName> {};

TEST_P(Z88BatchCreateRefuses, ANameTheZ88CannotHoldUnlessForced) {
  const BadName& bad = GetParam();
  write_file(dir_.path(bad.name), "data");
  write_file(dir_.path("GOOD"), "good");
  // GOOD comes first and has nothing wrong with it, so the missing out.z88 shows that one bad name
  // stops the whole batch.
  auto result = z88batch({"create", "out.z88", "GOOD", bad.name});
  EXPECT_EQ(result.status, 1);
  // The first name is the FILE as typed, the second the name it would have on the Z88. They are
  // equal here because there is neither a folder nor a prefix.
  EXPECT_EQ(result.err, "z88batch: " + bad.name + ": \"" + bad.name +
                            "\" cannot be a Z88 file name: " + bad.why + " (--force takes it)\n");
  EXPECT_FALSE(z88test::file_exists(dir_.path("out.z88")));

  result = z88batch({"create", "out.z88", "GOOD", bad.name, "--force"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The forced name goes in byte for byte, even the non-ASCII one, with no ESC B sequences. It
  // passes through stream() here, so a row whose name holds a ^ would be expected wrongly.
  EXPECT_EQ(read_file(dir_.path("out.z88")), stream("^NGOOD^Fgood^E^N" + bad.name + "^Fdata^E^Z"));
}

// The order of the program's checks shows in some rows: .PROFILE also has an extension longer than
// 3, yet the empty part before the dot is what gets reported. For bytes outside the allowed set
// the first one is named, so the last row expects 0xC3 and not 0xA9.
INSTANTIATE_TEST_SUITE_P(
    Names, Z88BatchCreateRefuses,
    testing::Values(
        BadName{"ThirteenCharacters", "ABCDEFGHIJKLM",
                "more than 12 characters stand before the extension"},
        BadName{"ThirteenBeforeTheDot", "ABCDEFGHIJKLM.TXT",
                "more than 12 characters stand before the extension"},
        BadName{"FourInTheExtension", "A.TEXT", "the extension is longer than 3 characters"},
        BadName{"NothingBeforeTheDot", ".PROFILE", "nothing stands before the '.'"},
        BadName{"EmptyExtension", "A.", "the extension after the '.' is empty"},
        BadName{"TwoDots", "A.B.C", "it holds more than one '.'"},
        BadName{"Blank", "MY FILE", "' ' is not a letter, a digit or '-'"},
        BadName{"Underscore", "MY_FILE", "'_' is not a letter, a digit or '-'"},
        BadName{"NotAscii", "\xc3\xa9T\xc3\xa9", "byte 0xC3 is not a letter, a digit or '-'"}),
    [](const testing::TestParamInfo<BadName>& case_info) { return case_info.param.title; });

TEST_F(Z88BatchCreate, RefusesTheSameNameTwiceUnlessForced) {
  std::filesystem::create_directory(dir_.path("sub"));
  write_file(dir_.path("sub/A"), "1");
  write_file(dir_.path("A"), "2");
  // The paths differ, but both files have the base name A, so they clash only once the folder is
  // dropped. The message names the second of them.
  auto result = z88batch({"create", "out.z88", "sub/A", "A"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: A: \"A\" is already in the batch (--force takes it twice)\n");
  EXPECT_FALSE(z88test::file_exists(dir_.path("out.z88")));
  result = z88batch({"create", "--force", "out.z88", "sub/A", "A"});
  EXPECT_EQ(result.status, 0) << result.err;
}

TEST_F(Z88BatchCreate, RefusesAnEscInANameEvenWhenForced) {
  write_file(dir_.path("A"), "a");
  // ESC begins every marker of the batch format, so one inside a name would be taken for the start
  // of the next marker. That makes this the refusal --force does not lift. The message prints the
  // byte as the four characters \033.
  const auto result = z88batch({"create", "--force", "--prefix", "X\x1bY/", "out.z88", "A"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: A: the name \"X\\033Y/A\" holds an ESC byte, which would end it early\n");
  EXPECT_FALSE(z88test::file_exists(dir_.path("out.z88")));
}

// The Z88's Batch receive refuses a name of 50 characters or more as sent,
// the prefix counted in: 49 go in.
TEST_F(Z88BatchCreate, RefusesAWholeNameOfFiftyCharactersUnlessForced) {
  write_file(dir_.path("ABCDEFGH.TXT"), "a");
  const std::string prefix = ":RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB/";  // 33 characters
  // 33 for the prefix, 4 for "CCC/" and 12 for the file name make 49, the longest name taken. One
  // more C below makes 50. No folder is longer than 12, so only the whole length is at fault.
  auto result = z88batch({"create", "out.z88", "ABCDEFGH.TXT", "--prefix", prefix + "CCC/"});
  EXPECT_EQ(result.status, 0) << result.err;
  result = z88batch({"create", "out.z88", "ABCDEFGH.TXT", "--prefix", prefix + "CCCC/"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: ABCDEFGH.TXT: the name \"" + prefix +
                            "CCCC/ABCDEFGH.TXT\" has 50 characters; the Z88 takes 49 at most "
                            "(--force takes it)\n");
  result = z88batch({"create", "out.z88", "ABCDEFGH.TXT", "--prefix", prefix + "CCCC/", "--force"});
  EXPECT_EQ(result.status, 0) << result.err;
}

// A name without a device lands on the Panel's Default device, and the
// Z88 counts that device in: 42 characters sent are 49 on the Z88, 43 are
// 50 and refused, as check refuses them.
TEST_F(Z88BatchCreate, CountsANameWithoutADeviceWithTheDeviceItLandsOn) {
  write_file(dir_.path("ABCDEFGH.TXT"), "a");
  const std::string prefix = "AAAAAAAAAAAA/BBBBBBBBBBBB/";  // 26 characters
  auto result = z88batch({"create", "out.z88", "ABCDEFGH.TXT", "--prefix", prefix + "CCC/"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Reads the batch just written, so it must run before the next create: check has to agree that
  // 42 characters sent are still within the limit.
  EXPECT_EQ(
      run_command(Z88BATCH_PROGRAM, {"check", "out.z88"}, {.directory = dir_.directory()}).status,
      0);
  result = z88batch({"create", "out.z88", "ABCDEFGH.TXT", "--prefix", prefix + "CCCC/"});
  EXPECT_EQ(result.status, 1);
  // The message gives the name as sent, 26 + 5 + 12 = 43 characters, and then with the 7 of
  // ":RAM.0/" in front, which makes the 50 it reports.
  EXPECT_EQ(result.err, "z88batch: ABCDEFGH.TXT: the name \"" + prefix +
                            "CCCC/ABCDEFGH.TXT\" has 50 characters with its device, :RAM.0/" +
                            prefix +
                            "CCCC/ABCDEFGH.TXT; the Z88 takes 49 at most (--force takes it)\n");
  result = z88batch({"create", "out.z88", "ABCDEFGH.TXT", "--prefix", prefix + "CCCC/", "--force"});
  EXPECT_EQ(result.status, 0) << result.err;
  // --force only makes create write the name; check still finds fault with the same batch and
  // exits with 1.
  EXPECT_EQ(
      run_command(Z88BATCH_PROGRAM, {"check", "out.z88"}, {.directory = dir_.directory()}).status,
      1);
}

// OUT is replaced whole or left as it was, and no temporary file remains.
TEST_F(Z88BatchCreate, LeavesTheOldBatchFileWhenAnInputIsMissing) {
  write_file(dir_.path("out.z88"), "old");
  write_file(dir_.path("A"), "a");
  // The good A comes before the missing file, so the failure must leave out.z88 alone even though
  // one input could be packed.
  const auto result = z88batch({"create", "out.z88", "A", "MISSING"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: MISSING: error 401: Error opening input file (No such file or directory)\n");
  EXPECT_EQ(read_file(dir_.path("out.z88")), "old");
  EXPECT_EQ(names_in_directory(), (std::vector<std::string>{"A", "out.z88"}));
}

// A pattern the shell found nothing for reaches create as it was typed: the
// file's absence is what matters, not that "*.TXT" is no Z88 name. Every
// FILE is checked before anything is written.
TEST_F(Z88BatchCreate, SaysAFileIsMissingBeforeJudgingItsName) {
  write_file(dir_.path("A"), "a");
  std::filesystem::create_directory(dir_.path("NOTES"));
  const auto result = z88batch({"create", "out.z88", "*.TXT", "A", "NOTES", "bad_name"});
  EXPECT_EQ(result.status, 1);
  // One line for each FILE that cannot be opened, in the order given, with none for A. bad_name
  // holds an underscore as well, but its absence is reported instead.
  EXPECT_EQ(result.err,
            "z88batch: *.TXT: error 401: Error opening input file (No such file or directory)\n"
            "z88batch: NOTES: error 401: Error opening input file (Is a directory)\n"
            "z88batch: bad_name: error 401: Error opening input file (No such file or "
            "directory)\n");
  EXPECT_EQ(names_in_directory(), (std::vector<std::string>{"A", "NOTES"}));
}

// The first block device of the system, or an empty name.
std::string some_block_device() {
  // Looks at the top level of /dev only, in no fixed order, so which device is found may differ
  // between runs. Links to block devices count, as is_block_file follows them.
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    if (entry.is_block_file()) return entry.path().string();
  }
  return {};
}

// A device or a socket is refused by its kind before anything is read, as
// a directory is: /dev/zero would fill the disk. A FIFO is packed, as
// process substitution makes one.
TEST_F(Z88BatchCreate, RefusesDevicesAndSocketsByKindAndTakesAFifo) {
  write_file(dir_.path("A"), "a");
  z88test::make_not_a_file(z88test::NotAFile::kSocket, dir_.path("SOCKET"));
  std::vector<std::string> arguments = {"create", "out.z88", "A", "/dev/zero", "SOCKET"};
  std::string errors =
      "z88batch: /dev/zero: error 401: Error opening input file (it is a character device)\n"
      "z88batch: SOCKET: error 401: Error opening input file (it is a socket)\n";
  // A system may show no block device, as in many containers. The argument and its message are
  // added together and last, since errors are expected in the order of the arguments.
  if (const std::string block = some_block_device(); !block.empty()) {
    arguments.push_back(block);
    errors +=
        "z88batch: " + block + ": error 401: Error opening input file (it is a block device)\n";
  }
  auto result = z88batch(arguments);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, errors);
  EXPECT_EQ(names_in_directory(), (std::vector<std::string>{"A", "SOCKET"}));

  // bash is named because process substitution is not part of the POSIX shell.
  result = run_command(
      "/bin/bash",
      {"-c", std::string(Z88BATCH_PROGRAM) + " create out.z88 A <(printf 'from a pipe')"},
      {.directory = dir_.directory()});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string batch = read_file(dir_.path("out.z88"));
  // bash picks the path of the pipe, so the second entry's name is not known beforehand. The two
  // checks cover everything up to its ^N and everything from its ^F on.
  EXPECT_TRUE(batch.starts_with(stream("^NA^Fa^E^N"))) << batch;
  EXPECT_TRUE(batch.ends_with(stream("^Ffrom a pipe^E^Z"))) << batch;
}

TEST_F(Z88BatchCreate, LeavesTheOldBatchFileWhenTheDiskIsFull) {
  write_file(dir_.path("out.z88"), "old");
  write_file(dir_.path("BIG"), std::string(200000, '\x80'));
  // Each 0x80 byte is packed as ESC B 8 0, four bytes, so the batch would need some 800000 against
  // a limit of 100000. The write fails part way, which stands in for a full disk.
  const auto result = z88batch({"create", "out.z88", "BIG"}, 100000);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: out.z88: error 101: Error writing to batch save file (File too large)\n");
  EXPECT_EQ(read_file(dir_.path("out.z88")), "old");
  EXPECT_EQ(names_in_directory(), (std::vector<std::string>{"BIG", "out.z88"}));
}

TEST_F(Z88BatchCreate, ReplacesTheOldBatchFileWhole) {
  write_file(dir_.path("out.z88"), "old");
  write_file(dir_.path("A"), "a");
  const auto result = z88batch({"create", "out.z88", "A"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir_.path("out.z88")), stream("^NA^Fa^E^Z"));
  EXPECT_EQ(names_in_directory(), (std::vector<std::string>{"A", "out.z88"}));
}

// One command line the program cannot accept. The error is only the middle of the message; the
// test adds the program's name before it and the pointer to --help after it.
struct Usage {
  const char* title;
  std::vector<std::string> arguments;
  std::string error;
};

void PrintTo(const Usage& u, std::ostream* os) { *os << u.title; }

class Z88BatchUsage : public testing::TestWithParam<Usage> {};

TEST_P(Z88BatchUsage, IsOneLineAndExitStatusTwo) {
  const Usage& u = GetParam();
  // Runs without a temporary directory, because these command lines must be refused before a file
  // is opened or written. A row that parsed after all would act on the current directory.
  const auto result = run_command(Z88BATCH_PROGRAM, u.arguments);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "z88batch: " + u.error + " (see z88batch --help)\n");
}

// Options belong to commands: --device is known to check but unknown to list. In TreeWithoutOut
// the d is the value of -C, which leaves no word for OUT.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Z88BatchUsage,
    testing::Values(
        Usage{"NoCommand", {}, "no command given"},
        Usage{"UnknownCommand", {"pack"}, "unknown command 'pack'"},
        Usage{"CreateWithoutFiles", {"create", "out"}, "create needs OUT and at least one FILE"},
        Usage{"ListOfNone", {"list"}, "list needs a batch file"},
        Usage{"ExtractOfNone", {"extract"}, "extract needs a batch file"},
        Usage{"FoldersOfTwo", {"folders", "a", "b"}, "folders takes one batch file"},
        Usage{"CheckOfNone", {"check"}, "check takes one batch file"},
        Usage{"DiffOfOne", {"diff", "a"}, "diff takes two batch files, OLD and NEW"},
        Usage{"DiffOfThree", {"diff", "a", "b", "c"}, "diff takes two batch files, OLD and NEW"},
        Usage{"OptionOfAnotherCommandToDiff",
              {"diff", "a", "b", "--overwrite"},
              "unknown option '--overwrite'"},
        Usage{"DeviceTheZ88CannotReceiveInto",
              {"check", "a", "--device", ":RAM.4"},
              "option '--device' takes :RAM.0 to :RAM.3, not ':RAM.4'"},
        Usage{"DeviceOfList", {"list", "a", "--device", ":RAM.1"}, "unknown option '--device'"},
        Usage{"TreeWithoutOut", {"create", "-C", "d"}, "create needs OUT"},
        Usage{"TreeWithPrefix",
              {"create", "o", "-C", "d", "--prefix", ":RAM.1/"},
              "--prefix and -C do not go together"},
        Usage{"JunkPathsOfList", {"list", "a", "-j"}, "unknown option '-j'"},
        Usage{"OptionOfAnotherCommand", {"list", "a", "--text"}, "unknown option '--text'"},
        Usage{"UnknownOption", {"extract", "a", "--all"}, "unknown option '--all'"},
        Usage{"MissingValue", {"extract", "a", "-C"}, "option '-C' needs a value"},
        Usage{"ValueForAFlag",
              {"create", "o", "f", "--force=yes"},
              "option '--force' takes no value"},
        // Only whole names are options, as before getopt_long read them.
        Usage{"Abbreviation", {"extract", "a", "--over"}, "unknown option '--over'"},
        Usage{"AbbreviationWithAValue",
              {"create", "o", "f", "--pre=:RAM.1/"},
              "unknown option '--pre'"}),
    [](const testing::TestParamInfo<Usage>& case_info) { return case_info.param.title; });

TEST(Z88Batch, HelpAndVersionGoToStandardOutput) {
  auto result = run_command(Z88BATCH_PROGRAM, {"--help"});
  EXPECT_EQ(result.status, 0);
  // Only the beginning is compared, so the rest of the help can change without touching this test.
  EXPECT_TRUE(result.out.starts_with("Usage: z88batch create OUT FILE...")) << result.out;
  EXPECT_EQ(result.err, "");
  result = run_command(Z88BATCH_PROGRAM, {"--version"});
  EXPECT_EQ(result.status, 0);
  // Z88IE_VERSION must be a string literal, as it is joined to its neighbours at compile time.
  EXPECT_EQ(result.out, "z88batch " Z88IE_VERSION "\n");
}

TEST(Z88Batch, WordsAfterDoubleDashAreFiles) {
  z88test::TempDirectory dir;
  write_file(dir.path("-A"), "a");
  // Without the "--", -A would be read as an option. OUT may stand before it and the files after
  // it.
  const auto result = run_command(Z88BATCH_PROGRAM, {"create", "--force", "out.z88", "--", "-A"},
                                  {.directory = dir.directory()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir.path("out.z88")), stream("^N-A^Fa^E^Z"));
}

}  // namespace
