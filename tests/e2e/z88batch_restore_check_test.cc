/*
 * Checks what the folders and check commands of z88batch print about restoring a batch to a Z88. A
 * table of cases gives the names in a batch and the exact output wanted; one parameterized test
 * writes that batch to a temporary directory and runs both commands on it with the same options.
 * Folders must succeed whatever the names are, while check must exit with 1 as soon as it prints a
 * finding. A separate test cuts a batch short and expects both commands to report the damage on
 * standard error.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/session.h"

namespace {

using z88test::run_command;
using z88test::stream;
using z88test::write_file;

// Closes the findings that stop a restore: a bad or overlong name, a file type mismatch, a device
// that cannot receive. Findings about one file cut, replaced or not stored go without it. Check
// itself does not stop there, so BadFilenames expects this ending on five lines.
const std::string kEnds = "; the restore ends here, the files after it are not stored";

// One case of the table. The last two fields have defaults, so a case gives them only when it
// needs them; one that sets just the empty entries must still pass {} for the options.
struct Restore {
  const char* title;
  // Order and repeats matter: findings speak of files earlier or later in the batch, and one case
  // lists X.TXT twice.
  std::vector<std::string> names;         // the batch's entries, in order
  // One folder a line, with its device even where the entry names none: LOOSE/L gives
  // :RAM.0/LOOSE.
  std::string folders;                    // what z88batch folders prints
  // A line for each entry with something to report: the name as the batch spells it, a tab, then
  // the findings, joined by "; ". Left empty, it also means that check must exit with 0.
  std::string check;                      // what z88batch check prints
  std::vector<std::string> options = {};  // given to both
  // Matched by exact spelling: "A.TXT" here leaves ":RAM.0/A.TXT" with its data, though both name
  // one file on the Z88.
  std::set<std::string> empty = {};       // the entries written without data
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Restore. Failures then show the title instead of a dump of the struct's bytes.
void PrintTo(const Restore& r, std::ostream* os) { *os << r.title; }

class Z88BatchRestore : public testing::TestWithParam<Restore> {};

// Both commands read the same file, so the two expectations of a case describe one batch.
TEST_P(Z88BatchRestore, FoldersAndCheckSayWhatTheZ88Needs) {
  const Restore& r = GetParam();
  z88test::TempDirectory dir;
  std::string text;
  for (const std::string& name : r.names) {
    // The names A and B, with B listed as empty, give "^NA^Fx^E^NB^F^E", to which the end of the
    // batch is added once after the loop.
    text += "^N" + name + "^F" + (r.empty.count(name) != 0 ? "" : "x") + "^E";
  }
  write_file(dir.path("b.z88"), stream(text + "^Z"));
  std::vector<std::string> arguments = {"folders", "b.z88"};
  // The options follow the file name, and both runs get them, as the default device changes
  // folders and findings alike.
  arguments.insert(arguments.end(), r.options.begin(), r.options.end());
  const auto folders = run_command(Z88BATCH_PROGRAM, arguments, {.directory = dir.directory()});
  // Holds for batches that check finds fault with too: folders prints what it can and leaves the
  // judging to check.
  EXPECT_EQ(folders.status, 0) << folders.err;
  EXPECT_EQ(folders.out, r.folders);
  // Only the command word changes; the file and the options stay in place for the second run.
  arguments[0] = "check";
  const auto check = run_command(Z88BATCH_PROGRAM, arguments, {.directory = dir.directory()});
  // Even a finding that does not end the restore, such as a name cut at '_', makes the status 1.
  EXPECT_EQ(check.status, r.check.empty() ? 0 : 1);
  EXPECT_EQ(check.out, r.check);
  // Findings are check's result and go to standard output, so standard error stays empty even when
  // the status is 1.
  EXPECT_EQ(check.err, "");
}

// The titles become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The length limit is met from both sides: ":RAM.0/" is 7 characters, three
// folders with their slashes 39, so DDD makes 49 and DDDD 50. A name refused for its length,
// spelling or device adds no folder to the list, which is why those cases expect an empty or
// shorter one.
INSTANTIATE_TEST_SUITE_P(
    Batches, Z88BatchRestore,
    testing::Values(
        Restore{"NoFolders", {":RAM.0/A.TXT", "B", "-.-"}, "", ""},
        // Parents before children, each once, in the order the batch needs them.
        Restore{"AWholeZ88",
                {":RAM.0/ZED.TXT", ":RAM.0/A/B/C.TXT", ":RAM.0/A/A1.TXT", ":RAM.0/DOCS/D2.TXT",
                 ":RAM.1/A/X", "LOOSE/L"},
                ":RAM.0/A\n:RAM.0/A/B\n:RAM.0/DOCS\n:RAM.1/A\n:RAM.0/LOOSE\n",
                ""},
        Restore{"FortyNineCharactersAreStored",
                {":RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB/CCCCCCCCCCCC/DDD"},
                ":RAM.0/AAAAAAAAAAAA\n:RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB\n"
                ":RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB/CCCCCCCCCCCC\n",
                ""},
        Restore{"FiftyCharacters",
                {":RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB/CCCCCCCCCCCC/DDDD"},
                "",
                ":RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB/CCCCCCCCCCCC/DDDD\tPoor data received: the name "
                "has 50 characters, the Z88 takes 49 at most" +
                    kEnds + "\n"},
        Restore{"BadFilenames",
                {":RAM.0/THIRTEENCHARS", ":RAM.0/A.TEXT", ":RAM.0/A.B.C", ":RAM.0/LONGFOLDERNAME/A",
                 "A//B"},
                "",
                ":RAM.0/THIRTEENCHARS\tBad filename: \"THIRTEENCHARS\": more than 12 characters "
                "stand before the extension" +
                    kEnds +
                    "\n:RAM.0/A.TEXT\tBad filename: \"A.TEXT\": the extension is longer "
                    "than 3 characters" +
                    kEnds + "\n:RAM.0/A.B.C\tBad filename: \"A.B.C\": it holds more than one '.'" +
                    kEnds +
                    "\n:RAM.0/LONGFOLDERNAME/A\tBad filename: \"LONGFOLDERNAME\": more than 12 "
                    "characters stand before the extension" +
                    kEnds + "\nA//B\tBad filename: an empty part" + kEnds + "\n"},
        // The name is kept up to the character, and the batch goes on; two
        // names cut to one are one file.
        Restore{"CutNames",
                {":RAM.0/UNDER_SCORE.T", "SP ACE.TXT", ":RAM.0/UNDER_LINE", ":RAM.0/D/E~F"},
                ":RAM.0/D\n",
                ":RAM.0/UNDER_SCORE.T\tstored as :RAM.0/UNDER: the name ends before '_'; "
                "replaced by the file :RAM.0/UNDER_LINE later in the batch\n"
                "SP ACE.TXT\tstored as :RAM.0/SP: the name ends before a space\n"
                ":RAM.0/UNDER_LINE\tstored as :RAM.0/UNDER: the name ends before '_'; replaces "
                "the file stored as :RAM.0/UNDER earlier in the batch\n"
                ":RAM.0/D/E~F\tstored as :RAM.0/D/E: the name ends before '~'\n"},
        // A name without a device is stored on the Default device: the
        // three are one file, and each but the last is lost.
        Restore{"ANameWithAndWithoutItsDevice",
                {"X.TXT", ":RAM.0/X.TXT", "X.TXT"},
                "",
                "X.TXT\treplaced by the file :RAM.0/X.TXT later in the batch\n"
                ":RAM.0/X.TXT\treplaces the file stored as :RAM.0/X.TXT earlier in the batch; "
                "replaced by the file X.TXT later in the batch\n"
                "X.TXT\treplaces the file stored as :RAM.0/X.TXT earlier in the batch\n"},
        Restore{"AnotherDefaultDeviceKeepsThemApart",
                {"X.TXT", ":RAM.0/X.TXT"},
                "",
                "",
                {"--device", ":RAM.1"}},
        Restore{"AFileIsTheFolderOfANameWithoutDevice",
                {":RAM.0/DOCS", "DOCS/A.TXT"},
                ":RAM.0/DOCS\n",
                ":RAM.0/DOCS\tFile type mismatch: it is the folder of DOCS/A.TXT" + kEnds + "\n"},
        Restore{"TheFolderMovesWithTheDefaultDevice",
                {":RAM.0/DOCS", "DOCS/A.TXT", ":RAM.1/DOCS"},
                ":RAM.1/DOCS\n",
                ":RAM.1/DOCS\tFile type mismatch: it is the folder of DOCS/A.TXT" + kEnds + "\n",
                {"--device=:RAM.1"}},
        // 45 characters as sent, 52 as they stand on the Z88.
        Restore{
            "TheDeviceCountsInTheLength",
            {"ABCDEFGHIJKL/ABCDEFGHIJKL/ABCDEFGHIJKL/ABCD/E", "ABCDEFGHIJKL/ABCDEFGHIJKL/AB/E"},
            ":RAM.0/ABCDEFGHIJKL\n:RAM.0/ABCDEFGHIJKL/ABCDEFGHIJKL\n"
            ":RAM.0/ABCDEFGHIJKL/ABCDEFGHIJKL/AB\n",
            "ABCDEFGHIJKL/ABCDEFGHIJKL/ABCDEFGHIJKL/ABCD/E\tPoor data received: the name has 52 "
            "characters with its device, :RAM.0/ABCDEFGHIJKL/ABCDEFGHIJKL/ABCDEFGHIJKL/ABCD/E, "
            "the Z88 takes 49 at most" +
                kEnds + "\n"},
        // The Z88 keeps no empty file and goes on with the next; its folder
        // is still made, which does no harm.
        Restore{"AnEmptyFile",
                {":RAM.0/A.TXT", ":RAM.0/E/EMPTY", "A.TXT"},
                ":RAM.0/E\n",
                ":RAM.0/E/EMPTY\tnot stored: it is empty, and the Z88 keeps no empty file\n"
                "A.TXT\tnot stored: it is empty, and the Z88 keeps no empty file\n",
                {},
                {":RAM.0/E/EMPTY", "A.TXT"}},
        Restore{"DevicesTheZ88CannotReceiveInto",
                {":RAM.4/A", ":ROM.0/B/C", ":RAM.-/D", ":RAM.3/E/F"},
                ":RAM.3/E\n",
                ":RAM.4/A\tthe Z88 cannot receive into the device :RAM.4" + kEnds +
                    "\n:ROM.0/B/C\tthe Z88 cannot receive into the device :ROM.0" + kEnds +
                    "\n:RAM.-/D\tthe Z88 cannot receive into the device :RAM.-" + kEnds + "\n"},
        // The folder is there before the restore, so the file of its name
        // meets a folder, wherever it stands in the batch.
        Restore{"ANameThatIsAFolder",
                {":RAM.0/A", ":RAM.0/A/B/C", ":RAM.0/A/B"},
                ":RAM.0/A\n:RAM.0/A/B\n",
                ":RAM.0/A\tFile type mismatch: it is the folder of :RAM.0/A/B/C" + kEnds +
                    "\n:RAM.0/A/B\tFile type mismatch: it is the folder of :RAM.0/A/B/C" + kEnds +
                    "\n"}),
    [](const testing::TestParamInfo<Restore>& case_info) { return case_info.param.title; });

// The second entry stops after its first data byte, with neither ^E nor ^Z behind it.
TEST(Z88BatchRestoreFaults, ADamagedBatchIsAFailureAfterWhatWasFound) {
  z88test::TempDirectory dir;
  write_file(dir.path("b.z88"), stream("^N:RAM.0/A/B^Fb^E^N:RAM.0/C/D^Fd"));
  // Names the file just as the command line does, which is why the commands run inside the
  // directory with a bare "b.z88".
  const std::string fault =
      "z88batch: b.z88: error 200: Unable to process batch file - bad file structure\n";
  const auto folders =
      run_command(Z88BATCH_PROGRAM, {"folders", "b.z88"}, {.directory = dir.directory()});
  // Unlike odd names, a broken structure makes folders fail, yet the folders found up to there are
  // still printed.
  EXPECT_EQ(folders.status, 1);
  // The entry cut short is one of the batch's, as the listing shows it.
  EXPECT_EQ(folders.out, ":RAM.0/A\n:RAM.0/C\n");
  EXPECT_EQ(folders.err, fault);
  const auto check =
      run_command(Z88BATCH_PROGRAM, {"check", "b.z88"}, {.directory = dir.directory()});
  EXPECT_EQ(check.status, 1);
  // Both names are acceptable, so there is no finding to print and the status of 1 comes from the
  // damage alone.
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.err, fault);
}

}  // namespace
