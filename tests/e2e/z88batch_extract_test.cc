#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "errors/error_codes.h"
#include "harness/batch_listing.h"
#include "harness/command.h"
#include "harness/session.h"
#include "process/program.h"

namespace {

using z88test::read_file;
using z88test::run_command;
using z88test::Session;
using z88test::stream;
using z88test::write_file;
using Files = std::map<std::string, std::string>;

const std::string kBadStructure =
    "z88batch: batch.z88: error 200: Unable to process batch file - bad file structure\n";
const std::string kBadTerminator =
    "z88batch: batch.z88: error 201: Bad file name terminator in batch file\n";

// The strict reading's error 200, naming the batch's first damage, as list
// names it.
std::string damage(const std::string& where) {
  return kBadStructure.substr(0, kBadStructure.size() - 1) + " (" + where + ")\n";
}

std::string stopped_at(const std::string& name) {
  return "z88batch: batch.z88: stopped at entry \"" + name +
         "\": it and the entries after it are not extracted\n";
}

std::string refused(const std::string& name, const std::string& why) {
  return "z88batch: batch.z88: entry \"" + name + "\" not extracted: " + why + "\n";
}

std::string names_no_file(const std::string& name, const std::string& kept) {
  return refused(name, "its name after the last '/' is \"" + kept + "\", which names no file");
}

// Every file under `root`, by its path below it; directories as "<dir>".
Files tree(const std::string& root) {
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).string();
    files[relative] = entry.is_directory() ? "<dir>" : read_file(entry.path().string());
  }
  return files;
}

struct Hostile {
  const char* title;
  std::string bytes;
  Files extracted;  // what DIR holds afterwards
  std::string errors;
  // The error codes of list where, strict, it calls damage what key H passes over.
  std::optional<std::vector<int>> strict_errors = std::nullopt;
  // What list shows where it reads on past a cut file and key H does not.
  std::optional<z88test::BatchListing> strict_listing = std::nullopt;
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.title; }

class Z88BatchHostile : public testing::TestWithParam<Hostile> {};

// The batch file lies beside DIR, which lies one level down, so a file
// outside DIR shows in the tree of the whole temporary directory. With
// --junk-paths every file lands directly in DIR, as a receive stores it.
TEST_P(Z88BatchHostile, ExtractWithJunkPathsKeepsEverythingInsideDirAndStopsAtTheFault) {
  const Hostile& h = GetParam();
  z88test::TempDirectory z88ie;
  write_file(z88ie.path("batch.z88"), h.bytes);
  std::filesystem::create_directories(z88ie.path("out/dir"));
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"extract", "--junk-paths", "../../batch.z88", "-C", "."},
                  {.directory = z88ie.path("out/dir")});
  EXPECT_EQ(result.status, h.errors.empty() ? 0 : 1);
  EXPECT_EQ(result.out, "");
  std::string errors = h.errors;
  for (size_t at = errors.find("batch.z88"); at != std::string::npos;
       at = errors.find("batch.z88", at + 16)) {
    errors.replace(at, 9, "../../batch.z88");
  }
  EXPECT_EQ(result.err, errors);
  Files expected = {{"batch.z88", h.bytes}, {"out", "<dir>"}, {"out/dir", "<dir>"}};
  for (const auto& [name, bytes] : h.extracted) expected["out/dir/" + name] = bytes;
  EXPECT_EQ(tree(z88ie.directory()), expected);
}

// list reports the same entries and totals as key H, and the same errors
// but where it is stricter.
TEST_P(Z88BatchHostile, ListAgreesWithKeyH) {
  const Hostile& h = GetParam();
  Session z88ie;
  write_file(z88ie.path("batch.z88"), h.bytes);
  const auto listed =
      run_command(Z88BATCH_PROGRAM, {"list", "batch.z88"}, {.directory = z88ie.directory()});
  const z88test::BatchListing listing = z88test::z88batch_listing(listed.out, listed.err);
  z88test::BatchListing expected = z88test::key_h_listing(z88ie, "batch.z88");
  if (h.strict_errors) expected.errors = *h.strict_errors;
  if (h.strict_listing) expected = *h.strict_listing;
  EXPECT_EQ(expected, listing);
  EXPECT_EQ(listed.status, listing.errors.empty() ? 0 : 1);
}

const std::string kLongName(300, 'L');
const std::string kLongestKeptName(254, 'K');

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Z88BatchHostile,
    testing::Values(
        Hostile{"WellFormed",
                stream("junk^NA/ONE.TXT^Fabc^E^NDIR/TWO.BIN^F^BFF^B00^E^Z"),
                {{"ONE.TXT", "abc"}, {"TWO.BIN", std::string("\xff\0", 2)}},
                ""},
        // A Z88 ends each file with ESC E, the last one before ESC Z too.
        Hostile{"EscZInsideDataCutsTheFile",
                stream("^NA^Fabc^Z"),
                {},
                damage("in \"A\" at byte 8: the file is cut short by ESC Z, with no ESC E") +
                    refused("A", "cut short at byte 8")},
        // The file after it is read as key H reads it, and no byte made of
        // digits that are none comes out of it.
        Hostile{"TheFileAfterOneCutByEscZ",
                stream("^NA^Fx^Z^NB^Fy^Bzz^E^NC^Fc^E^Z"),
                {{"C", "c"}},
                damage("in \"A\" at byte 6: the file is cut short by ESC Z, with no ESC E") +
                    refused("A", "cut short at byte 6") + refused("B", "bad escape at byte 14"),
                {{kBadBatchStructure}}},
        // Files after the batch's end are no part of it: key G stops at
        // its ESC Z.
        Hostile{"AFileAfterTheEnd",
                stream("^NA^Fa^E^Z\x11^NB^Fb^E^Z"),
                {{"A", "a"}},
                damage("after \"A\" at byte 11: an ESC after the batch's end, its ESC Z at byte "
                       "8: what follows is read by no one"),
                {{kBadBatchStructure}}},
        Hostile{"StrayBytesAfterTheEnd", stream("^NA^Fa^E^Z\x11\x13\f"), {{"A", "a"}}, ""},
        Hostile{"AnEscapeBetweenFiles",
                stream("^NA^Fa^E^X^NB^Fb^E^Z"),
                {{"A", "a"}, {"B", "b"}},
                damage("after \"A\" at byte 8: ESC followed by 'X' between files, not N or Z"),
                {{kBadBatchStructure}}},
        // A cut file: key H loses the file after it, list and extract read on.
        Hostile{
            "DataRunningIntoEscN",
            stream("^NA^Fab^NB^Fxyz^E^NC^Fc^E^Z"),
            {{"B", "xyz"}, {"C", "c"}},
            damage("in \"A\" at byte 7: the file is cut short by ESC N") +
                refused("A", "cut short at byte 7"),
            std::nullopt,
            z88test::BatchListing{
                {{"A", 195, 2}, {"B", 363, 3}, {"C", 99, 1}}, {{3, 657, 6}}, {kBadBatchStructure}}},
        Hostile{"NegativeEscapedValueEndsTheData",
                stream("^NOK^Fok^E^NA^Fa^B0/bc^E^NC^Fc^E^Z"),
                {{"OK", "ok"}},
                damage("in \"A\" at byte 16: ESC B followed by '0' and '/', not two hex digits") +
                    refused("A", "bad escape at byte 16") + stopped_at("A"),
                {{kBadBatchStructure}}},
        // The listing counts ESC B Z Z as 595 and goes on in step: the entry
        // is damaged, the next one whole.
        Hostile{"DigitsOutsideHexAreDamage",
                stream("^NA^Fa^BZZb^E^NB^F^B4G^E^NC^Fc^B7E^E^Z"),
                {{"C", "c~"}},
                damage("in \"A\" at byte 6: ESC B followed by 'Z' and 'Z', not two hex digits") +
                    refused("A", "bad escape at byte 6") + refused("B", "bad escape at byte 18"),
                {{kBadBatchStructure}}},
        // Lower-case digits are no part of the stream: 'a' counts as 42.
        Hostile{"LowerCaseDigitsAreDamage",
                stream("^NA^F^B0a^Ba1^E^NB^Fb^E^Z"),
                {{"B", "b"}},
                damage("in \"A\" at byte 5: ESC B followed by '0' and 'a', not two hex digits") +
                    refused("A", "bad escape at byte 5"),
                {{kBadBatchStructure}}},
        // An ESC taken as a digit starts nothing: here the ESC E right
        // after ESC B B is a digit and a plain E, and the data go on.
        Hostile{"EscAsADigit",
                stream("^NA^Fx^BB^E^E^NB^Fb^E^Z"),
                {{"B", "b"}},
                damage("in \"A\" at byte 6: ESC B followed by 'B' and byte 0x1B, not two hex "
                       "digits") +
                    refused("A", "bad escape at byte 6"),
                {{kBadBatchStructure}}},
        // ESC ESC between files is damage too, before the batch ends early.
        Hostile{
            "EscEscZIsNotTheEnd",
            stream("^NA^Fa^E^^Z"),
            {{"A", "a"}},
            damage("after \"A\" at byte 8: ESC followed by byte 0x1B between files, not N or Z") +
                kBadStructure,
            {{kBadBatchStructure, kBadBatchStructure}}},
        Hostile{"EndsInsideData",
                stream("^NONE^F1^E^NA^Fabc"),
                {{"ONE", "1"}},
                kBadStructure + stopped_at("A")},
        Hostile{
            "EndsRightAfterAnEscInData", stream("^NA^Fab^"), {}, kBadStructure + stopped_at("A")},
        Hostile{
            "EndsRightAfterANamesEsc", stream("^NONE^F1^E^NA^"), {{"ONE", "1"}}, kBadTerminator},
        Hostile{"NameNotFollowedByF",
                stream("^NB^Fb^E^NA^Eab^E^NC^Fc^E^Z"),
                {{"B", "b"}},
                kBadTerminator},
        Hostile{"EmptyFile", "", {}, kBadStructure},
        Hostile{"EntriesBeforeABadEscapeKept",
                stream("^NONE^F1^E^NTWO^F2^E^NBAD^Fx^Qy^E^NLATER^Fz^E^Z"),
                {{"ONE", "1"}, {"TWO", "2"}},
                damage("in \"BAD\" at byte 28: ESC followed by 'Q' in the data, not B, E or Z") +
                    stopped_at("BAD")},
        Hostile{"DotNames",
                stream("^N..^Fx^E^N:RAM.0/..^Fy^E^N.^Fz^E^NDIR/^Fw^E^N^Fv^E^NOK^Fok^E^Z"),
                {{"OK", "ok"}},
                names_no_file("..", "..") + names_no_file(":RAM.0/..", "..") +
                    names_no_file(".", ".") + names_no_file("DIR/", "") + names_no_file("", "")},
        Hostile{"PathsKeepOnlyTheLastPart",
                stream("^N../../ESCAPE^Fx^E^N/etc/passwd^Fy^E^N:RAM.1/A/B/C.TXT^Fz^E^Z"),
                {{"ESCAPE", "x"}, {"passwd", "y"}, {"C.TXT", "z"}},
                ""},
        Hostile{"OverLongNameRefused",
                stream("^N" + kLongName + "^Fx^E^N" + kLongestKeptName + "^Fy^E^Z"),
                {{kLongestKeptName, "y"}},
                refused(kLongName.substr(0, 255), "its name is too long to have been read whole")},
        Hostile{"DuplicateNamesKeepTheFirst",
                stream("^NA/X^F1^E^NB/X^F2^E^NY^F3^E^Z"),
                {{"X", "1"}, {"Y", "3"}},
                refused("B/X", "\"X\" came earlier in this batch")}),
    [](const testing::TestParamInfo<Hostile>& case_info) { return case_info.param.title; });

// The batch file is read in blocks of 64 KiB; an entry's closing ESC E is
// put at each place around the first block's end, so that the check of how
// the data ended must look back across the block it came in.
class Z88BatchAcrossBlocks : public testing::TestWithParam<int> {};

TEST_P(Z88BatchAcrossBlocks, AnEntryClosedAtTheBlocksEdgeIsComplete) {
  constexpr size_t kBlock = kBlockSize;
  const std::string head = stream("^NA^F");
  const std::string data(
      static_cast<size_t>(static_cast<ptrdiff_t>(kBlock - head.size()) + GetParam()), 'x');
  z88test::TempDirectory z88ie;
  write_file(z88ie.path("batch.z88"), head + data + stream("^E^NB^Fb^E^Z"));
  std::filesystem::create_directory(z88ie.path("dir"));
  const auto extracted = run_command(Z88BATCH_PROGRAM, {"extract", "batch.z88", "-C", "dir"},
                                     {.directory = z88ie.directory()});
  EXPECT_EQ(extracted.status, 0) << extracted.err;
  EXPECT_EQ(extracted.err, "");
  EXPECT_EQ(tree(z88ie.path("dir")), (Files{{"A", data}, {"B", "b"}}));
  const auto listed =
      run_command(Z88BATCH_PROGRAM, {"list", "batch.z88"}, {.directory = z88ie.directory()});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(z88test::z88batch_listing(listed.out, listed.err).entries.size(), 2u);
}

// A malformed escape split by the block's end is found, and named where it
// stands in the file.
TEST_P(Z88BatchAcrossBlocks, AMalformedEscapeAtTheBlocksEdgeIsFound) {
  constexpr size_t kBlock = kBlockSize;
  const std::string head = stream("^NA^F");
  const size_t escape_at = static_cast<size_t>(static_cast<ptrdiff_t>(kBlock) + GetParam());
  z88test::TempDirectory z88ie;
  write_file(z88ie.path("batch.z88"),
             head + std::string(escape_at - head.size(), 'x') + stream("^BZ9^E^NB^Fb^E^Z"));
  std::filesystem::create_directory(z88ie.path("dir"));
  const auto extracted = run_command(Z88BATCH_PROGRAM, {"extract", "batch.z88", "-C", "dir"},
                                     {.directory = z88ie.directory()});
  EXPECT_EQ(extracted.status, 1);
  EXPECT_EQ(extracted.err, damage("in \"A\" at byte " + std::to_string(escape_at) +
                                  ": ESC B followed by 'Z' and '9', not two hex digits") +
                               refused("A", "bad escape at byte " + std::to_string(escape_at)));
  EXPECT_EQ(tree(z88ie.path("dir")), (Files{{"B", "b"}}));
}

// A file cut short by ESC N, or inside an escape, at the block's edge: the
// cut is found wherever the block ends, and the file after it comes out.
TEST_P(Z88BatchAcrossBlocks, ACutFileAtTheBlocksEdgeIsFound) {
  constexpr size_t kBlock = kBlockSize;
  const std::string head = stream("^NA^F");
  const size_t cut_at = static_cast<size_t>(static_cast<ptrdiff_t>(kBlock) + GetParam());
  for (const std::string& cut : {std::string("^NB"), std::string("^B1^NB")}) {
    z88test::TempDirectory z88ie;
    write_file(z88ie.path("batch.z88"),
               head + std::string(cut_at - head.size(), 'x') + stream(cut + "^Fb^E^Z"));
    std::filesystem::create_directory(z88ie.path("dir"));
    const auto extracted = run_command(Z88BATCH_PROGRAM, {"extract", "batch.z88", "-C", "dir"},
                                       {.directory = z88ie.directory()});
    EXPECT_EQ(extracted.status, 1);
    const std::string where = "in \"A\" at byte " + std::to_string(cut_at) + ": ";
    EXPECT_EQ(extracted.err,
              damage(where + (cut == "^NB" ? "the file is cut short by ESC N"
                                           : "ESC B followed by '1' and byte 0x1B, not two hex "
                                             "digits")) +
                  refused("A", "cut short at byte " + std::to_string(cut_at)));
    EXPECT_EQ(tree(z88ie.path("dir")), (Files{{"B", "b"}}));
    const auto listed =
        run_command(Z88BATCH_PROGRAM, {"list", "batch.z88"}, {.directory = z88ie.directory()});
    EXPECT_EQ(listed.status, 1);
    const z88test::BatchListing listing = z88test::z88batch_listing(listed.out, listed.err);
    ASSERT_EQ(listing.entries.size(), 2u) << cut;
    EXPECT_EQ(listing.entries[0].length, static_cast<double>(cut_at - head.size()));
    EXPECT_EQ(listing.entries[1], (z88test::ListedEntry{"B", 98, 1}));
  }
}

// The ESC's offset from the block's end: -2 puts the E last in the block,
// -1 splits ESC and E, 0 starts the next block with the ESC.
INSTANTIATE_TEST_SUITE_P(ClosingEscAt, Z88BatchAcrossBlocks,
                         testing::Values(-5, -4, -3, -2, -1, 0, 1),
                         [](const testing::TestParamInfo<int>& case_info) {
                           return (case_info.param < 0 ? "Minus" : "Plus") +
                                  std::to_string(std::abs(case_info.param));
                         });

TEST(Z88BatchExtract, ReplacesAnExistingFileOnlyWithOverwriteAndNeverFollowsALink) {
  z88test::TempDirectory z88ie;
  write_file(z88ie.path("batch.z88"), stream("^NA^Fnew^E^NB^Fnew^E^Z"));
  write_file(z88ie.path("outside"), "outside");
  std::filesystem::create_directory(z88ie.path("dir"));
  write_file(z88ie.path("dir/A"), "old");
  ASSERT_EQ(symlink("../outside", z88ie.path("dir/B").c_str()), 0);

  auto result = run_command(Z88BATCH_PROGRAM, {"extract", "batch.z88", "-C", "dir"},
                            {.directory = z88ie.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: dir/A: exists; not replaced without --overwrite\n"
            "z88batch: dir/B: exists; not replaced without --overwrite\n");
  EXPECT_EQ(read_file(z88ie.path("dir/A")), "old");
  EXPECT_EQ(read_file(z88ie.path("outside")), "outside");

  result = run_command(Z88BATCH_PROGRAM, {"extract", "--overwrite", "batch.z88", "-C", "dir"},
                       {.directory = z88ie.directory()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(z88ie.path("dir/A")), "new");
  EXPECT_FALSE(std::filesystem::is_symlink(z88ie.path("dir/B")));
  EXPECT_EQ(read_file(z88ie.path("dir/B")), "new");
  EXPECT_EQ(read_file(z88ie.path("outside")), "outside");
}

TEST(Z88BatchExtract, AFullDiskLeavesNoPartFileBehind) {
  z88test::TempDirectory z88ie;
  write_file(z88ie.path("batch.z88"),
             stream("^NSMALL^Fabc^E^NBIG^F") + std::string(100000, 'x') + stream("^E^Z"));
  std::filesystem::create_directory(z88ie.path("dir"));
  const auto result = run_command(Z88BATCH_PROGRAM, {"extract", "batch.z88", "-C", "dir"},
                                  {.directory = z88ie.directory(), .file_size_limit = 50000});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: dir/BIG: error 404: Error writing output file (File too large)\n");
  EXPECT_EQ(tree(z88ie.path("dir")), (Files{{"SMALL", "abc"}}));
}

// What F keeps of a Send stopped on the Z88 (the data cut short by the next
// ESC N, or cut inside an escape): every file but the cut one comes out,
// byte for byte, and the cut one is named.
struct CutCapture {
  const char* title;
  std::string bytes;
  Files extracted;
  std::string errors;
};

void PrintTo(const CutCapture& c, std::ostream* os) { *os << c.title; }

class Z88BatchExtractCut : public testing::TestWithParam<CutCapture> {};

TEST_P(Z88BatchExtractCut, GivesEveryFileButTheCutOne) {
  const CutCapture& c = GetParam();
  z88test::TempDirectory z88ie;
  write_file(z88ie.path("batch.z88"), stream("\x11^N:RAM.0/A^Fa^B0D^E\x13") + c.bytes);
  std::filesystem::create_directory(z88ie.path("dir"));
  const auto result = run_command(Z88BATCH_PROGRAM, {"extract", "batch.z88", "-C", "dir"},
                                  {.directory = z88ie.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, c.errors);
  Files expected = {{"RAM.0", "<dir>"}, {"RAM.0/A", "a\r"}};
  expected.insert(c.extracted.begin(), c.extracted.end());
  EXPECT_EQ(tree(z88ie.path("dir")), expected);
}

const Files kDAndC = {{"RAM.0/D", "<dir>"}, {"RAM.0/D/C", std::string("c\x1b\0\xff", 4)}};

INSTANTIATE_TEST_SUITE_P(
    Streams, Z88BatchExtractCut,
    testing::Values(
        CutCapture{"AbortedSend", stream("^N:RAM.0/B^Fab\x11^N:RAM.0/D/C^Fc^B1B^B00^BFF^E^Z"),
                   kDAndC,
                   damage("in \":RAM.0/B\" at byte 36: the file is cut short by ESC N") +
                       refused(":RAM.0/B", "cut short at byte 36")},
        CutCapture{"CutInsideAnEscape", stream("^N:RAM.0/B^Fab^B1^N:RAM.0/D/C^Fc^B1B^B00^BFF^E^Z"),
                   kDAndC,
                   damage("in \":RAM.0/B\" at byte 35: ESC B followed by '1' and byte 0x1B, not "
                          "two hex digits") +
                       refused(":RAM.0/B", "cut short at byte 35")},
        CutCapture{
            "CutBeforeTheLastFile",
            stream("^N:RAM.0/B^Fb^E^N:RAM.0/X^Fx^B4^N:RAM.0/D/C^Fc^B1B^B00^BFF^E^Z"),
            {{"RAM.0/B", "b"}, {"RAM.0/D", "<dir>"}, {"RAM.0/D/C", std::string("c\x1b\0\xff", 4)}},
            damage("in \":RAM.0/X\" at byte 49: ESC B followed by '4' and byte 0x1B, not two "
                   "hex digits") +
                refused(":RAM.0/X", "cut short at byte 49")},
        CutCapture{"TwoCutsInARow",
                   stream("^N:RAM.0/B^Fab\x11^N:RAM.0/X^Fx^B^N:RAM.0/D/C^Fc^B1B^B00^BFF^E^Z"),
                   kDAndC,
                   damage("in \":RAM.0/B\" at byte 36: the file is cut short by ESC N") +
                       refused(":RAM.0/B", "cut short at byte 36") +
                       refused(":RAM.0/X", "cut short at byte 49")}),
    [](const testing::TestParamInfo<CutCapture>& case_info) { return case_info.param.title; });

TEST(Z88BatchExtract, NamesTheFileItCannotUse) {
  z88test::TempDirectory z88ie;
  write_file(z88ie.path("batch.z88"), stream("^NA^Fa^E^Z"));
  auto result =
      run_command(Z88BATCH_PROGRAM, {"extract", "missing.z88"}, {.directory = z88ie.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: missing.z88: error 103: Error opening batch file (No such file or "
            "directory)\n");
  result = run_command(Z88BATCH_PROGRAM, {"extract", "batch.z88", "-C", "nowhere"},
                       {.directory = z88ie.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: nowhere: No such file or directory\n");
  result = run_command(Z88BATCH_PROGRAM, {"extract", "batch.z88", "-C", "batch.z88"},
                       {.directory = z88ie.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: batch.z88: is not a directory\n");
}

}  // namespace
