/*
 * Runs z88batch on folder trees and checks what reaches the disk, the exit status and the exact
 * text of its messages. Batches are built from name and data pairs, extracted into a folder,
 * packed again and listed, and whole trees are compared as maps from path to content, in which
 * folders and links show as marks. Further tests cover names, paths and links that must be
 * refused, patterns that choose entries, and batches with a faulty structure. Each test works in a
 * temporary directory of its own, so a file written in the wrong place shows up in a comparison.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "harness/batch_listing.h"
#include "harness/command.h"
#include "harness/session.h"

namespace {

using z88test::read_file;
using z88test::run_command;
using z88test::stream;
using z88test::tree_below;
using z88test::write_file;
using Tree = std::map<std::string, std::string>;

struct Entry {
  std::string name;
  std::string data;
};

// An entry {"A", "a"} becomes "^NA^Fa^E", and one ^Z closes the whole batch. stream turns these
// marks into the real escape sequences. Names and data go in unchanged, so data may hold marks of
// its own, such as the ^B00 in kBackup, which stands for a zero byte.
std::string batch_of(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& e : entries) text += "^N" + e.name + "^F" + e.data + "^E";
  return stream(text + "^Z");
}

// The names in a batch file, in order, as z88batch list gives them.
std::vector<std::string> names_in(const std::string& batch) {
  // This runs without the directory option, so callers pass the full path from the temporary
  // directory.
  const auto listed = run_command(Z88BATCH_PROGRAM, {"list", batch});
  // A failed check here marks the test as failed but does not stop it; the names read so far are
  // still returned and compared.
  EXPECT_EQ(listed.status, 0) << listed.err;
  std::vector<std::string> names;
  for (const auto& entry : z88test::z88batch_listing(listed.out, listed.err).entries) {
    names.push_back(entry.name);
  }
  return names;
}

// The program runs inside dir_, so the tests can give short relative names, and its messages
// repeat those names exactly.
class Z88BatchTree : public testing::Test {
 protected:
  z88test::CommandResult z88batch(const std::vector<std::string>& arguments) {
    return run_command(Z88BATCH_PROGRAM, arguments, {.directory = dir_.directory()});
  }
  z88test::TempDirectory dir_;
};

// A whole Z88 as its Send of //* gives it: newest first within a folder, a
// folder's contents where the folder stands, and a name without a device.
const std::vector<Entry> kBackup = {
    {":RAM.0/DOCS/D2.TXT", "d2"}, {":RAM.0/A/B/C.TXT", "c"},
    {":RAM.0/ZED.TXT", "zed"},    {":RAM.0/A/A1.TXT", "a1"},
    {":RAM.0/A/B/C2", "^B00c2"},  {":RAM.1/X", "x"},
    {"LOOSE/L.TXT", "l"},         {"TOP", "top"},
};

// The colon before a device is dropped on disk, so ":RAM.1/X" lies at RAM.1/X, while LOOSE and
// TOP, which name no device, lie directly in the folder. The data of C2 needs its length given,
// since the zero byte at its start would otherwise end the string at once.
const Tree kExtracted = {
    {"RAM.0", "<dir>"},
    {"RAM.0/DOCS", "<dir>"},
    {"RAM.0/DOCS/D2.TXT", "d2"},
    {"RAM.0/A", "<dir>"},
    {"RAM.0/A/A1.TXT", "a1"},
    {"RAM.0/A/B", "<dir>"},
    {"RAM.0/A/B/C.TXT", "c"},
    {"RAM.0/A/B/C2", std::string("\0c2", 3)},
    {"RAM.0/ZED.TXT", "zed"},
    {"RAM.1", "<dir>"},
    {"RAM.1/X", "x"},
    {"LOOSE", "<dir>"},
    {"LOOSE/L.TXT", "l"},
    {"TOP", "top"},
};

// Each folder's own files first, in name order, then its subfolders.
const std::vector<std::string> kPackedOrder = {
    "TOP",           "LOOSE/L.TXT",        ":RAM.0/ZED.TXT", ":RAM.0/A/A1.TXT", ":RAM.0/A/B/C.TXT",
    ":RAM.0/A/B/C2", ":RAM.0/DOCS/D2.TXT", ":RAM.1/X",
};

// The first extraction yields the tree, the packing puts its files into a new order and gives the
// device names their colon back, and the second extraction shows that nothing was lost on the way.
TEST_F(Z88BatchTree, ExtractKeepsTheFoldersAndCreateGivesTheSameFilesBackParentsFirst) {
  write_file(dir_.path("backup.z88"), batch_of(kBackup));
  std::filesystem::create_directory(dir_.path("d"));
  auto result = z88batch({"extract", "backup.z88", "-C", "d"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out + result.err, "");
  // The whole tree is compared, so a stray file or folder fails the test as surely as a missing
  // one.
  EXPECT_EQ(tree_below(dir_.path("d")), kExtracted);

  result = z88batch({"create", "again.z88", "-C", "d"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out + result.err, "");
  // With no paths given, everything below d is packed. The expected order differs from that of
  // kBackup, so it must come from the packing and not from the first batch.
  EXPECT_EQ(names_in(dir_.path("again.z88")), kPackedOrder);

  // The same names with the same data: extracted again, the tree is the same.
  std::filesystem::create_directory(dir_.path("e"));
  result = z88batch({"extract", "again.z88", "-C", "e"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(tree_below(dir_.path("e")), kExtracted);
}

TEST_F(Z88BatchTree, JunkPathsStoresEveryFileUnderItsLastPart) {
  write_file(dir_.path("backup.z88"), batch_of({{":RAM.0/A/B/C.TXT", "c"}, {"D/E", "e"}}));
  std::filesystem::create_directory(dir_.path("d"));
  const auto result = z88batch({"extract", "-j", "backup.z88", "-C", "d"});
  EXPECT_EQ(result.status, 0) << result.err;
  // No folder appears in the expected tree: -j must not create RAM.0 or D on the way.
  EXPECT_EQ(tree_below(dir_.path("d")), (Tree{{"C.TXT", "c"}, {"E", "e"}}));
}

TEST_F(Z88BatchTree, CreateFromPathsInsideTheFolderTakesOnlyThem) {
  write_file(dir_.path("backup.z88"), batch_of(kBackup));
  std::filesystem::create_directory(dir_.path("d"));
  ASSERT_EQ(z88batch({"extract", "backup.z88", "-C", "d"}).status, 0);
  // A folder given twice, and a file inside it, go in once each.
  const auto result =
      z88batch({"create", "part.z88", "-C", "d", "RAM.0/A/B", "./RAM.0/A/", "RAM.0/A/B/C2", "TOP"});
  ASSERT_EQ(result.status, 0) << result.err;
  // The paths were given deepest first with TOP last, yet the batch has the packing order, parents
  // first. The spelling "./RAM.0/A/" counts as RAM.0/A and leaves no trace in the names.
  EXPECT_EQ(
      names_in(dir_.path("part.z88")),
      (std::vector<std::string>{"TOP", ":RAM.0/A/A1.TXT", ":RAM.0/A/B/C.TXT", ":RAM.0/A/B/C2"}));
}

// One refused create. The message is compared in full, so a row also fixes that nothing else is
// printed.
struct TreeRefusal {
  const char* title;
  Tree files;  // written into the folder packed
  // Passed on after -C; an empty list packs the whole folder.
  std::vector<std::string> paths;
  std::string error;         // after "z88batch: "
  std::string packed = "d";  // the folder given to -C
};

void PrintTo(const TreeRefusal& r, std::ostream* os) { *os << r.title; }

class Z88BatchTreeRefusal : public testing::TestWithParam<TreeRefusal> {};

// Nothing is written when a name cannot be used; --force takes the names
// the Z88 cannot hold.
TEST_P(Z88BatchTreeRefusal, WritesNothingAndSaysWhy) {
  const TreeRefusal& r = GetParam();
  z88test::TempDirectory dir;
  std::filesystem::create_directory(dir.path("d"));
  for (const auto& [path, data] : r.files) {
    // The files of a row may lie several folders deep, and write_file comes after the folders it
    // needs. For a row without files the loop does nothing and d stays empty.
    std::filesystem::create_directories(std::filesystem::path(dir.path("d/" + path)).parent_path());
    write_file(dir.path("d/" + path), data);
  }
  // out.z88 lies beside d, not in it, so it can never be among the files to pack.
  std::vector<std::string> arguments = {"create", "out.z88", "-C", r.packed};
  arguments.insert(arguments.end(), r.paths.begin(), r.paths.end());
  const auto result = run_command(Z88BATCH_PROGRAM, arguments, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: " + r.error + "\n");
  // The refusal must come before the output is created: not even an empty batch may be left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path("out.z88")));
  // The ending of the message decides whether the row is run again. Faults in a name are accepted
  // with --force; rows about a path, a missing file or an empty folder lack that ending and are
  // not retried.
  if (r.error.ends_with("(--force takes it)")) {
    arguments.push_back("--force");
    const auto forced = run_command(Z88BATCH_PROGRAM, arguments, {.directory = dir.directory()});
    EXPECT_EQ(forced.status, 0) << forced.err;
  }
}

// In the first row the colon that packing adds counts too: 7 characters for ":RAM.0/", 39 for
// three folders of 12 with their slashes and 4 for DDDD make 50, one over the limit. THIRTEENCHARS
// likewise has 13 characters where 12 are allowed. "../d/A" leads back to a file that exists in d,
// but is refused because it leaves the folder on the way.
INSTANTIATE_TEST_SUITE_P(
    Names, Z88BatchTreeRefusal,
    testing::Values(
        // 50 characters as sent, each part a good one.
        TreeRefusal{"FiftyCharacters",
                    {{"RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB/CCCCCCCCCCCC/DDDD", "x"}},
                    {},
                    "d/RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB/CCCCCCCCCCCC/DDDD: the name "
                    "\":RAM.0/AAAAAAAAAAAA/BBBBBBBBBBBB/CCCCCCCCCCCC/DDDD\" has 50 characters; "
                    "the Z88 takes 49 at most (--force takes it)"},
        TreeRefusal{"FolderPartTooLong",
                    {{"RAM.0/THIRTEENCHARS/A", "x"}},
                    {},
                    "d/RAM.0/THIRTEENCHARS/A: \"THIRTEENCHARS\" cannot be a Z88 file name: more "
                    "than 12 characters stand before the extension (--force takes it)"},
        TreeRefusal{"Underscore",
                    {{"RAM.0/A/B_C", "x"}},
                    {},
                    "d/RAM.0/A/B_C: \"B_C\" cannot be a Z88 file name: '_' is not a letter, a "
                    "digit or '-' (--force takes it)"},
        TreeRefusal{
            "PathOutsideTheFolder", {{"A", "x"}}, {"../d/A"}, "../d/A: is not a path inside d"},
        TreeRefusal{
            "AbsolutePath", {{"A", "x"}}, {"/etc/passwd"}, "/etc/passwd: is not a path inside d"},
        TreeRefusal{"MissingPath",
                    {{"A", "x"}},
                    {"B"},
                    "d/B: error 401: Error opening input file (No such file or directory)"},
        TreeRefusal{"EmptyFolder", {}, {}, "d: holds no file to pack"},
        TreeRefusal{"FolderIsAFile", {{"A", "x"}}, {}, "d/A: is not a directory", "d/A"}),
    [](const testing::TestParamInfo<TreeRefusal>& case_info) { return case_info.param.title; });

TEST_F(Z88BatchTree, CreateLeavesOutALinkWithANoteAndNeverFollowsIt) {
  std::filesystem::create_directories(dir_.path("d/RAM.0"));
  std::filesystem::create_directories(dir_.path("elsewhere"));
  write_file(dir_.path("elsewhere/SECRET"), "secret");
  write_file(dir_.path("d/RAM.0/A"), "a");
  // A link's target is read from the folder the link is in, so two steps up from d/RAM.0 lead to
  // elsewhere, beside d.
  ASSERT_EQ(symlink("../../elsewhere", dir_.path("d/RAM.0/L").c_str()), 0);
  const auto result = z88batch({"create", "out.z88", "-C", "d"});
  // A link met while walking a folder is a note and not an error, unlike a link in a path given by
  // name, which the suite below expects to fail.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "z88batch: d/RAM.0/L: left out: it is a symbolic link, not a regular file\n");
  EXPECT_EQ(names_in(dir_.path("out.z88")), (std::vector<std::string>{":RAM.0/A"}));
}

struct LinkOnAPath {
  const char* title;
  std::string path;  // given to create -C d
  // The message must name this part and not the whole path, so it shows at which level the opening
  // stopped.
  std::string link;  // the part of it named, below d
};

void PrintTo(const LinkOnAPath& l, std::ostream* os) { *os << l.title; }

class Z88BatchTreeLinkOnAPath : public testing::TestWithParam<LinkOnAPath> {};

// A PATH is opened level by level from DIR, and a link at any level, to a
// folder outside DIR or inside it, is refused and named: nothing is packed.
TEST_P(Z88BatchTreeLinkOnAPath, IsRefusedAndNamed) {
  const LinkOnAPath& l = GetParam();
  z88test::TempDirectory dir;
  // A PASS file waits wherever a row's folder link leads: OUT/RAM.0/PASS would reach
  // outside/RAM.0/PASS, and RAM.0/IN/PASS would reach the file in REAL. Were a link followed, the
  // packing would find a file, so the refusal cannot be mistaken for a missing one.
  std::filesystem::create_directories(dir.path("d/RAM.0/REAL"));
  std::filesystem::create_directories(dir.path("outside/RAM.0"));
  write_file(dir.path("d/RAM.0/REAL/PASS"), "inside");
  write_file(dir.path("outside/PASS"), "secret");
  write_file(dir.path("outside/RAM.0/PASS"), "secret");
  ASSERT_EQ(symlink("../outside", dir.path("d/OUT").c_str()), 0);
  // This link lies one level deeper than d/OUT and so needs one more step up to reach the same
  // folder.
  ASSERT_EQ(symlink("../../outside", dir.path("d/RAM.0/OUT").c_str()), 0);
  ASSERT_EQ(symlink("REAL", dir.path("d/RAM.0/IN").c_str()), 0);
  ASSERT_EQ(symlink("REAL/PASS", dir.path("d/RAM.0/FILE").c_str()), 0);
  const auto result = run_command(Z88BATCH_PROGRAM, {"create", "out.z88", "-C", "d", l.path},
                                  {.directory = dir.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: d/" + l.link +
                            ": error 401: Error opening input file (it is a symbolic link)\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path("out.z88")));
}

// The rows put the link first, in the middle and last in the path. The last two have nothing after
// the link, once with a folder and once with a file as its target.
INSTANTIATE_TEST_SUITE_P(
    Levels, Z88BatchTreeLinkOnAPath,
    testing::Values(LinkOnAPath{"FirstLevel", "OUT/RAM.0/PASS", "OUT"},
                    LinkOnAPath{"MiddleLevel", "RAM.0/OUT/PASS", "RAM.0/OUT"},
                    LinkOnAPath{"MiddleLevelIntoTheTree", "RAM.0/IN/PASS", "RAM.0/IN"},
                    LinkOnAPath{"LastLevelAFolder", "RAM.0/OUT", "RAM.0/OUT"},
                    LinkOnAPath{"LastLevelAFile", "RAM.0/FILE", "RAM.0/FILE"}),
    [](const testing::TestParamInfo<LinkOnAPath>& case_info) { return case_info.param.title; });

// Packing a folder into a batch file inside it leaves the old batch out.
TEST_F(Z88BatchTree, CreateInsideTheFolderLeavesTheOldBatchOut) {
  std::filesystem::create_directories(dir_.path("d"));
  write_file(dir_.path("d/A"), "a");
  // The first run only puts a batch into d, so that the second finds its own output among the
  // files to pack.
  ASSERT_EQ(z88batch({"create", "d/B.Z88", "-C", "d"}).status, 0);
  const auto result = z88batch({"create", "d/B.Z88", "-C", "d"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "z88batch: d/B.Z88: left out: it is the batch file being written\n");
  // A single entry A shows that the old batch did not go into the new one, which would otherwise
  // grow with each run.
  EXPECT_EQ(names_in(dir_.path("d/B.Z88")), (std::vector<std::string>{"A"}));
}

struct HostileName {
  const char* title;
  std::string name;
  // The reason as it ends the message, after the entry's name in quotes.
  std::string why;
};

void PrintTo(const HostileName& h, std::ostream* os) { *os << h.title; }

class Z88BatchHostileName : public testing::TestWithParam<HostileName> {};

// The batch lies beside DIR, which lies one level down: a file written
// outside DIR shows in the tree of the whole temporary directory. The good
// entry after the hostile one is still extracted.
TEST_P(Z88BatchHostileName, IsRefusedByNameAndNothingLeavesDir) {
  const HostileName& h = GetParam();
  z88test::TempDirectory dir;
  const std::string batch = batch_of({{h.name, "bad"}, {"GOOD/OK", "ok"}});
  write_file(dir.path("b.z88"), batch);
  std::filesystem::create_directories(dir.path("out/d"));
  // The program runs inside out/d with "." as the target folder, so the batch has to be named two
  // levels up and the message repeats that spelling.
  const auto result = run_command(Z88BATCH_PROGRAM, {"extract", "../../b.z88", "-C", "."},
                                  {.directory = dir.path("out/d")});
  // One refused entry makes the status 1 even though GOOD/OK is extracted.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: ../../b.z88: entry \"" + h.name + "\" not extracted: " + h.why + "\n");
  // "../../ESCAPED" would land beside b.z88, and ":RAM.0/A/../../../ESCAPED" in out. The missing
  // out/d/RAM.0 also shows that no folder is made for the good parts of a refused name.
  EXPECT_EQ(tree_below(dir.directory()), (Tree{{"b.z88", batch},
                                               {"out", "<dir>"},
                                               {"out/d", "<dir>"},
                                               {"out/d/GOOD", "<dir>"},
                                               {"out/d/GOOD/OK", "ok"}}));
}

// The checks apply to what is left once a leading colon is gone: ":/ESCAPED" becomes an absolute
// name and ":" an empty one. A slash at the end leaves an empty last part, so ":RAM.0/A/" is
// refused like ":RAM.0//A".
INSTANTIATE_TEST_SUITE_P(
    Names, Z88BatchHostileName,
    testing::Values(HostileName{"Absolute", "/tmp/ESCAPED", "it is an absolute name"},
                    HostileName{"AbsoluteAfterTheColon", ":/ESCAPED", "it is an absolute name"},
                    HostileName{"UpAndOut", "../../ESCAPED", "it has a part \"..\""},
                    HostileName{"UpInTheMiddle", ":RAM.0/A/../../../ESCAPED",
                                "it has a part \"..\""},
                    HostileName{"DotPart", ":RAM.0/./A", "it has a part \".\""},
                    HostileName{"DotAlone", ".", "it has a part \".\""},
                    HostileName{"EmptyPart", ":RAM.0//A", "it has an empty part"},
                    HostileName{"EndsWithASlash", ":RAM.0/A/", "it has an empty part"},
                    HostileName{"ColonAlone", ":", "it has an empty part"},
                    HostileName{"Empty", "", "it has an empty part"}),
    [](const testing::TestParamInfo<HostileName>& case_info) { return case_info.param.title; });

// A link inside DIR, where a folder of the batch must go, is never followed:
// whether it points outside DIR or into it.
TEST_F(Z88BatchTree, ALinkInsideDirIsNotFollowed) {
  std::filesystem::create_directories(dir_.path("outside"));
  std::filesystem::create_directories(dir_.path("d/RAM.0/REAL"));
  ASSERT_EQ(symlink("../../outside", dir_.path("d/RAM.0/OUT").c_str()), 0);
  ASSERT_EQ(symlink("REAL", dir_.path("d/RAM.0/IN").c_str()), 0);
  // This link stands at the first level, in place of the device folder itself.
  ASSERT_EQ(symlink("RAM.0", dir_.path("d/RAM.1").c_str()), 0);
  // Three entries need a link as a folder. The fourth, :RAM.0/OUT, has the link as its own last
  // part and so meets the rule for existing files instead. The last one shows that the extraction
  // goes on after all four failures.
  write_file(dir_.path("b.z88"), batch_of({{":RAM.0/OUT/A", "a"},
                                           {":RAM.0/IN/B", "b"},
                                           {":RAM.1/C", "c"},
                                           {":RAM.0/OUT", "file"},
                                           {":RAM.0/OK", "ok"}}));
  const auto result = z88batch({"extract", "b.z88", "-C", "d"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: d/RAM.0/OUT: is a symbolic link, which is not followed\n"
            "z88batch: d/RAM.0/IN: is a symbolic link, which is not followed\n"
            "z88batch: d/RAM.1: is a symbolic link, which is not followed\n"
            "z88batch: d/RAM.0/OUT: exists; not replaced without --overwrite\n");
  // An empty tree means that A did not pass through the link.
  EXPECT_EQ(tree_below(dir_.path("outside")), Tree{});
  // REAL is still empty and there is no C, so the links that point into d were not followed
  // either.
  EXPECT_EQ(tree_below(dir_.path("d")), (Tree{{"RAM.0", "<dir>"},
                                              {"RAM.0/REAL", "<dir>"},
                                              {"RAM.0/OUT", "<link>"},
                                              {"RAM.0/IN", "<link>"},
                                              {"RAM.1", "<link>"},
                                              {"RAM.0/OK", "ok"}}));
  // Replacing, the link itself is replaced by the file; the folders behind
  // the links are still not reached.
  const auto replaced = z88batch({"extract", "--overwrite", "b.z88", "-C", "d", ":RAM.0/OUT"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(read_file(dir_.path("d/RAM.0/OUT")), "file");
  // The content alone does not show what stands there; this check makes sure that OUT is no longer
  // a link.
  EXPECT_FALSE(std::filesystem::is_symlink(dir_.path("d/RAM.0/OUT")));
  EXPECT_EQ(tree_below(dir_.path("outside")), Tree{});
}

// The batch holds both a file A and a file in a folder A, which cannot exist together on disk. The
// entry that comes first wins: A is kept with its data and A/B is reported.
TEST_F(Z88BatchTree, AFileWhereAFolderMustGoIsNamed) {
  write_file(dir_.path("b.z88"), batch_of({{"A", "file"}, {"A/B", "b"}}));
  std::filesystem::create_directory(dir_.path("d"));
  const auto result = z88batch({"extract", "b.z88", "-C", "d"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: d/A: exists and is not a folder\n");
  EXPECT_EQ(tree_below(dir_.path("d")), (Tree{{"A", "file"}}));
}

struct Patterns {
  const char* title;
  std::vector<std::string> patterns;
  // Given in the order of the batch, whatever the order of the patterns.
  std::vector<std::string> taken;  // the names listed and extracted, in order
  // Empty when every pattern matches something. The same line is expected from list and from
  // extract.
  std::string unmatched;           // the error line of the patterns that match nothing
};

void PrintTo(const Patterns& p, std::ostream* os) { *os << p.title; }

class Z88BatchPatterns : public testing::TestWithParam<Patterns> {};

// Each entry has exactly one byte of data, so a sum of lengths is also a count of entries. The
// test relies on this for the total and for the extracted files.
const std::vector<Entry> kPatternBatch = {
    {":RAM.0/LETTERS/NOTE.TXT", "n"},
    {":RAM.0/LETTERS/OLD/A.TXT", "a"},
    {":RAM.0/TOP.TXT", "t"},
    {":RAM.1/NOTE.TXT", "m"},
    {"B.DAT", "b"},
};

// list and extract take the same entries; the total adds up those listed.
TEST_P(Z88BatchPatterns, ListAndExtractTakeTheEntriesTheyMatch) {
  const Patterns& p = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("b.z88"), batch_of(kPatternBatch));
  std::vector<std::string> list = {"list", "b.z88"};
  list.insert(list.end(), p.patterns.begin(), p.patterns.end());
  const auto listed = run_command(Z88BATCH_PROGRAM, list, {.directory = dir.directory()});
  // A pattern without a match makes the status 1, but the entries taken by the other patterns are
  // still listed and extracted.
  const int status = p.unmatched.empty() ? 0 : 1;
  EXPECT_EQ(listed.status, status);
  EXPECT_EQ(listed.err, p.unmatched);
  // The error text was compared just above, so the parser gets an empty one and reads the listing
  // alone.
  const z88test::BatchListing listing = z88test::z88batch_listing(listed.out, "");
  std::vector<std::string> names;
  for (const auto& entry : listing.entries) names.push_back(entry.name);
  EXPECT_EQ(names, p.taken);
  // A total is printed even when nothing matches, as in the row WholeNameOnly, where it must be 0
  // files and length 0.
  ASSERT_TRUE(listing.total.has_value());
  EXPECT_EQ(listing.total->files, static_cast<long long>(p.taken.size()));
  EXPECT_EQ(listing.total->length, static_cast<double>(p.taken.size()));

  std::vector<std::string> extract = {"extract", "-j", "-C", "d", "b.z88"};
  extract.insert(extract.end(), p.patterns.begin(), p.patterns.end());
  std::filesystem::create_directory(dir.path("d"));
  const auto extracted = run_command(Z88BATCH_PROGRAM, extract, {.directory = dir.directory()});
  EXPECT_EQ(extracted.status, status);
  EXPECT_EQ(extracted.err, p.unmatched);
  size_t files = 0;
  // Adds up bytes, which gives the number of files as long as -j creates no folders; the mark of a
  // folder would add to the sum.
  for (const auto& [name, data] : tree_below(dir.path("d"))) files += data.size();
  // With -j the two NOTE.TXT would meet; no row takes both.
  EXPECT_EQ(files, p.taken.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Z88BatchPatterns,
    testing::Values(
        Patterns{"StarCrossesFolders",
                 {":RAM.0/LETTERS/*"},
                 {":RAM.0/LETTERS/NOTE.TXT", ":RAM.0/LETTERS/OLD/A.TXT"},
                 ""},
        Patterns{
            "WholeNameOnly", {"NOTE.TXT"}, {}, "z88batch: b.z88: no entry matches \"NOTE.TXT\"\n"},
        Patterns{"QuestionMarkAndClass", {":RAM.[1-9]/NOTE.TX?"}, {":RAM.1/NOTE.TXT"}, ""},
        Patterns{"TwoPatternsInBatchOrder", {"B.*", "*/TOP.TXT"}, {":RAM.0/TOP.TXT", "B.DAT"}, ""},
        Patterns{"OneOfTwoMatchesNothing",
                 {"*.DAT", ":RAM.2/*"},
                 {"B.DAT"},
                 "z88batch: b.z88: no entry matches \":RAM.2/*\"\n"}),
    [](const testing::TestParamInfo<Patterns>& case_info) { return case_info.param.title; });

// Where an extraction stops at a fault, the entries after it are never
// looked at: a pattern that may name one of them is not called unmatched.
// The listing goes on past the fault, as key H does, and finds it.
TEST_F(Z88BatchTree, APatternIsNotCalledUnmatchedBeyondTheFault) {
  // Entry A is whole, B breaks off in its data and C is whole again. Counting from 0, A takes
  // bytes 0 to 7 and the start of B bytes 8 to 13, so the bad ESC stands at byte 14, as the
  // message says.
  write_file(dir_.path("b.z88"), stream("^NA^Fa^E^NB^Fb^Qx^E^NC^Fc^E^Z"));
  const std::string fault =
      "z88batch: b.z88: error 200: Unable to process batch file - bad file structure\n";
  const auto listed = z88batch({"list", "b.z88", "C"});
  EXPECT_EQ(listed.status, 1);
  // The single byte 'c' has the value 99. The total covers C alone, since B is faulty and A was
  // not asked for.
  EXPECT_EQ(listed.out, "C\t99\t1\nTotal\t1\t99\t1\n");
  // The line end is cut off the common text so that the detail can follow on the same line.
  EXPECT_EQ(listed.err,
            fault.substr(0, fault.size() - 1) +
                " (in \"B\" at byte 14: ESC followed by 'Q' in the data, not B, E or Z)\n");
  std::filesystem::create_directory(dir_.path("d"));
  const auto extracted = z88batch({"extract", "b.z88", "-C", "d", "A", "C"});
  EXPECT_EQ(extracted.status, 1);
  // Extracting reports the same fault and then where it stopped. There is no line about C,
  // although it was asked for and not extracted.
  EXPECT_EQ(extracted.err,
            listed.err +
                "z88batch: b.z88: stopped at entry \"B\": it and the entries after it are "
                "not extracted\n");
  // A came before the fault and stays on disk; of B, not even the data read before the fault is
  // left.
  EXPECT_EQ(tree_below(dir_.path("d")), (Tree{{"A", "a"}}));
  // A batch file that ends early: its later entries are not known.
  write_file(dir_.path("cut.z88"), stream("^NA^Fa^E^NB^Fb"));
  const auto cut = z88batch({"list", "cut.z88", "C"});
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err,
            "z88batch: cut.z88: error 200: Unable to process batch file - bad file structure\n");
}

}  // namespace
