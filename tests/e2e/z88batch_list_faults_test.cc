// z88batch list of a damaged batch file on a terminal, in key H's columns:
// each error comes where key H shows its screen, the listing goes on after a bad escape
// inside a file's data, and the exit status is 1 whatever the fault.
#include <gtest/gtest.h>

#include <string>

#include "errors/error_codes.h"
#include "harness/batch_listing.h"
#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/on_a_terminal.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::stream;

const std::string kError200 =
    "z88batch: batch.z88: error 200: Unable to process batch file - bad file structure\n";

// Key H's lines, which a terminal gets.
const std::string kHeading =
    "File name                                                       Chksm   Length\n";

std::string row(const std::string& name, const char* figures) {
  return name + std::string(62 - name.size(), ' ') + " " + figures + "\n";
}

std::string total(const char* count, const char* figures) {
  return std::string("Total of ") + count + " files" + std::string(40, ' ') + figures + "\n";
}

// Error 200 for the first damage, naming where it is.
std::string damaged(const std::string& where_and_what) {
  return kError200.substr(0, kError200.size() - 1) + " (" + where_and_what + ")\n";
}

struct Damaged {
  const char* name;
  std::string bytes;
  std::string shown;  // standard output and standard error as the terminal has them
};

void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

class Z88BatchListsDamaged : public testing::TestWithParam<Damaged> {};

TEST_P(Z88BatchListsDamaged, AsKeyHDoes) {
  const Damaged& d = GetParam();
  z88test::TempDirectory dir;
  z88test::write_file(dir.path("batch.z88"), d.bytes);
  const auto shown =
      z88test::run_on_a_terminal(Z88BATCH_PROGRAM, {"list", "batch.z88"}, dir.directory());
  EXPECT_EQ(shown.status, 1);
  EXPECT_EQ(shown.output, d.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Z88BatchListsDamaged,
    testing::Values(
        Damaged{"BadEscapeInDataTheListingGoesOnToTheTotal", stream("^NA^Fab^Qc^E^NB^Fx^E^Z"),
                kHeading +
                    damaged("in \"A\" at byte 7: ESC followed by 'Q' in the data, not B, E or Z") +
                    row("A", "   195        2") + row("B", "   120        1") +
                    total("       2", "   315        3")},
        Damaged{"EndsRightAfterAnEscInDataTwice", stream("^NA^Fab^"),
                kHeading + kError200 + row("A", "   195        2") + kError200},
        Damaged{"EndsInsideAnEscapedByteTwice", stream("^NA^Fa^B4"),
                kHeading + kError200 + row("A", "    97        1") + kError200},
        Damaged{"EndsInsideDataWithoutTheTotal", stream("^NA^Fabc^E^NB^Fx"),
                kHeading + row("A", "   294        3") + row("B", "   120        1") + kError200},
        Damaged{"NameNotFollowedByItsData", stream("^NA^Fa^E^NB^Eb^E^Z"),
                kHeading + row("A", "    97        1") +
                    "z88batch: batch.z88: error 201: Bad file name terminator in batch "
                    "file\n"}),
    [](const testing::TestParamInfo<Damaged>& case_info) {
      return std::string(case_info.param.name);
    });

// What a Z88 sends when its user stops a Send with Esc: the file's data end
// without ESC E, and the next Send's XON and ESC N follow; or the cut falls
// inside an escape. Neither list nor check takes that for a whole batch, yet
// both read on: the cut file ends at the ESC N, and the files after it are
// listed, checked and their folders named. Key H reads such a batch as it
// always has, and loses the file after the cut.
struct CutFile {
  const char* name;
  std::string bytes;
  std::string damage;   // where and what, as list and check name it
  std::string listing;  // list's standard output
  std::string folders;  // folders' standard output
  z88test::BatchListing key_h;
};

void PrintTo(const CutFile& c, std::ostream* os) { *os << c.name; }

class Z88BatchOnACutFile : public testing::TestWithParam<CutFile> {};

TEST_P(Z88BatchOnACutFile, ListAndCheckNameTheEntryAndTheByte) {
  const CutFile& c = GetParam();
  z88test::TempDirectory dir;
  z88test::write_file(dir.path("batch.z88"), c.bytes);
  const auto listed =
      z88test::run_command(Z88BATCH_PROGRAM, {"list", "batch.z88"}, {.directory = dir.directory()});
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.out, c.listing);
  EXPECT_EQ(listed.err, damaged(c.damage));
  const auto checked = z88test::run_command(Z88BATCH_PROGRAM, {"check", "batch.z88"},
                                            {.directory = dir.directory()});
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.out, "");
  EXPECT_EQ(checked.err, damaged(c.damage));
}

TEST_P(Z88BatchOnACutFile, FoldersNamesTheFoldersOfTheFilesAfterTheCut) {
  const CutFile& c = GetParam();
  z88test::TempDirectory dir;
  z88test::write_file(dir.path("batch.z88"), c.bytes);
  const auto folders = z88test::run_command(Z88BATCH_PROGRAM, {"folders", "batch.z88"},
                                            {.directory = dir.directory()});
  EXPECT_EQ(folders.status, 1);
  EXPECT_EQ(folders.out, c.folders);
  EXPECT_EQ(folders.err, damaged(c.damage));
}

TEST_P(Z88BatchOnACutFile, KeyHListsItAsItAlwaysHas) {
  const CutFile& c = GetParam();
  z88test::Session z88ie;
  z88test::write_file(z88ie.path("batch.z88"), c.bytes);
  EXPECT_EQ(z88test::key_h_listing(z88ie, "batch.z88"), c.key_h);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Z88BatchOnACutFile,
    testing::Values(
        CutFile{"AbortedSend",
                stream("^N:RAM.0/A^Fab\x11^N:RAM.0/D/B^Fc^E^Z"),
                "in \":RAM.0/A\" at byte 15: the file is cut short by ESC N",
                ":RAM.0/A\t212\t3\n:RAM.0/D/B\t99\t1\nTotal\t2\t311\t4\n",
                ":RAM.0/D\n",
                {{{":RAM.0/A", 212, 3}}, {{1, 212, 3}}, {kBadBatchStructure}}},
        CutFile{"CutInsideAnEscape",
                stream("^N:RAM.0/A^Fab^B1^N:RAM.0/D/B^Fc^E^Z"),
                "in \":RAM.0/A\" at byte 14: ESC B followed by '1' and byte 0x1B, not two "
                "hex digits",
                ":RAM.0/A\t195\t2\n:RAM.0/D/B\t99\t1\nTotal\t2\t294\t3\n",
                ":RAM.0/D\n",
                {{{":RAM.0/A", 195, 2}}, {{1, 195, 2}}, {}}},
        // ESC B 4 and ESC: key H's decoder takes the ESC for a digit and the
        // next name for data.
        CutFile{"CutAfterTheEscapesFirstDigit",
                stream("^N:RAM.0/A^Fa^B4^N:RAM.0/D/B^Fc^E^Z"),
                "in \":RAM.0/A\" at byte 13: ESC B followed by '4' and byte 0x1B, not two "
                "hex digits",
                ":RAM.0/A\t97\t1\n:RAM.0/D/B\t99\t1\nTotal\t2\t196\t2\n",
                ":RAM.0/D\n",
                {{{":RAM.0/A", 822, 13}}, {{1, 822, 13}}, {kBadBatchStructure}}},
        CutFile{"CutRightAfterEscB",
                stream("^N:RAM.0/A^Fa^B^N:RAM.0/D/B^Fc^E^Z"),
                "in \":RAM.0/A\" at byte 13: ESC B followed by byte 0x1B and 'N', not two "
                "hex digits",
                ":RAM.0/A\t97\t1\n:RAM.0/D/B\t99\t1\nTotal\t2\t196\t2\n",
                ":RAM.0/D\n",
                {{{":RAM.0/A", 97, 1}}, {{1, 97, 1}}, {}}},
        // The cut file between two whole ones, the last closing the batch.
        CutFile{
            "CutBeforeTheLastFile",
            stream("^N:RAM.0/G/F^Fg^E^N:RAM.0/A^Fab\x11^N:RAM.0/D/B^Fc^E^Z"),
            "in \":RAM.0/A\" at byte 32: the file is cut short by ESC N",
            ":RAM.0/G/F\t103\t1\n:RAM.0/A\t212\t3\n:RAM.0/D/B\t99\t1\nTotal\t3\t414\t5\n",
            ":RAM.0/G\n:RAM.0/D\n",
            {{{":RAM.0/G/F", 103, 1}, {":RAM.0/A", 212, 3}}, {{2, 315, 4}}, {kBadBatchStructure}}},
        // Only the first damage is an error for list and check.
        CutFile{
            "TwoCutsInARow",
            stream("^N:RAM.0/A^Fab\x11^N:RAM.0/D/B^Fc^B1^N:RAM.0/E/C^Fd^E^Z"),
            "in \":RAM.0/A\" at byte 15: the file is cut short by ESC N",
            ":RAM.0/A\t212\t3\n:RAM.0/D/B\t99\t1\n:RAM.0/E/C\t100\t1\nTotal\t3\t411\t5\n",
            ":RAM.0/D\n:RAM.0/E\n",
            {{{":RAM.0/A", 212, 3}, {":RAM.0/E/C", 100, 1}}, {{2, 312, 4}}, {kBadBatchStructure}}},
        // ESC Z ends no file as a Z88 sends it: the file is cut, and the
        // walk reads on from there as key H does.
        CutFile{"CutByEscZThenAFile",
                stream("^N:RAM.0/A^Fx^Z^N:RAM.0/D/B^Fy^E^Z"),
                "in \":RAM.0/A\" at byte 13: the file is cut short by ESC Z, with no ESC E",
                ":RAM.0/A\t120\t1\n:RAM.0/D/B\t121\t1\nTotal\t2\t241\t2\n",
                ":RAM.0/D\n",
                {{{":RAM.0/A", 120, 1}, {":RAM.0/D/B", 121, 1}}, {{2, 241, 2}}, {}}},
        // The walk then finds no ESC Z of its own: that is the cut, said once.
        CutFile{"CutByEscZAtTheEnd",
                stream("^N:RAM.0/D/A^Fabc^Z"),
                "in \":RAM.0/D/A\" at byte 17: the file is cut short by ESC Z, with no ESC E",
                ":RAM.0/D/A\t294\t3\n",
                ":RAM.0/D\n",
                {{{":RAM.0/D/A", 294, 3}}, std::nullopt, {kBadBatchStructure}}},
        // A second batch after the first one's end is read by no one.
        CutFile{"AFileAfterTheEnd",
                stream("^N:RAM.0/A^Fa^E^Z\x11^N:RAM.0/D/B^Fb^E^Z"),
                "after \":RAM.0/A\" at byte 18: an ESC after the batch's end, its ESC Z at byte "
                "15: what follows is read by no one",
                ":RAM.0/A\t97\t1\nTotal\t1\t97\t1\n",
                "",
                {{{":RAM.0/A", 97, 1}}, {{1, 97, 1}}, {}}},
        // Damage between files is named after the entry before it.
        CutFile{"EscapeBetweenFiles",
                stream("^NA^Fa^E^E^NB^Fb^E^Z"),
                "after \"A\" at byte 8: ESC followed by 'E' between files, not N or Z",
                "A\t97\t1\nB\t98\t1\nTotal\t2\t195\t2\n",
                "",
                {{{"A", 97, 1}, {"B", 98, 1}}, {{2, 195, 2}}, {}}}),
    [](const testing::TestParamInfo<CutFile>& case_info) {
      return std::string(case_info.param.name);
    });

}  // namespace
