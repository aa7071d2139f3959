// z88batch create and extract with -v: each file named on standard output,
// one a line, as it is packed or stored, as tar -v does; nothing without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/linux_only.h"
#include "harness/on_a_terminal.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::read_file;
using z88test::run_command;
using z88test::stream;
using z88test::write_file;

class Z88BatchVerbose : public testing::TestWithParam<const char*> {
 protected:
  z88test::CommandResult z88batch(const std::vector<std::string>& arguments) {
    return run_command(Z88BATCH_PROGRAM, arguments, {.directory = dir_.directory()});
  }
  z88test::TempDirectory dir_;
};

// The stored files are named by their paths in DIR, in the batch's order;
// an entry refused or kept out is not, and its reason goes to standard error.
TEST_P(Z88BatchVerbose, ExtractNamesEachFileItStores) {
  write_file(dir_.path("batch.z88"), stream("^N:RAM.0/A/B.TXT^Fb^E^N/ABS^Fx^E^NDOCS/C.TXT^Fc^E"
                                            "^N:RAM.0/OLD^Fnew^E^N:RAM.0/D^Fd^E^Z"));
  std::filesystem::create_directories(dir_.path("out/RAM.0"));
  write_file(dir_.path("out/RAM.0/OLD"), "old");
  const auto result = z88batch({"extract", GetParam(), "batch.z88", "-C", "out"});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out, "RAM.0/A/B.TXT\nDOCS/C.TXT\nRAM.0/D\n");
  EXPECT_EQ(result.err,
            "z88batch: batch.z88: entry \"/ABS\" not extracted: it is an absolute name\n"
            "z88batch: out/RAM.0/OLD: exists; not replaced without --overwrite\n");
  EXPECT_EQ(read_file(dir_.path("out/DOCS/C.TXT")), "c");
}

TEST_P(Z88BatchVerbose, ExtractWithJunkPathsNamesTheFileInDir) {
  write_file(dir_.path("batch.z88"), stream("^N:RAM.0/A/B.TXT^Fb^E^N:RAM.1/C^Fc^E^Z"));
  const auto result = z88batch({"extract", "batch.z88", "-j", GetParam(), "--overwrite"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "B.TXT\nC\n");
}

// From FILEs, each by the name it has in the batch: the prefix and its base
// name; from a tree, the Z88 name of its path below DIR.
TEST_P(Z88BatchVerbose, CreateNamesEachFileItPacks) {
  write_file(dir_.path("a.txt"), "a");
  write_file(dir_.path("B"), "b");
  const auto files =
      z88batch({"create", "out.z88", GetParam(), "a.txt", "B", "--prefix", ":RAM.1/L/"});
  EXPECT_EQ(files.status, 0) << files.err;
  EXPECT_EQ(files.out, ":RAM.1/L/a.txt\n:RAM.1/L/B\n");
  std::filesystem::create_directories(dir_.path("tree/RAM.0/DOCS"));
  write_file(dir_.path("tree/RAM.0/TOP"), "t");
  write_file(dir_.path("tree/RAM.0/DOCS/NOTE"), "n");
  const auto tree = z88batch({"create", "tree.z88", "-C", "tree", GetParam()});
  EXPECT_EQ(tree.status, 0) << tree.err;
  EXPECT_EQ(tree.out, ":RAM.0/TOP\n:RAM.0/DOCS/NOTE\n");
  EXPECT_EQ(read_file(dir_.path("tree.z88")), stream("^N:RAM.0/TOP^Ft^E^N:RAM.0/DOCS/NOTE^Fn^E^Z"));
}

INSTANTIATE_TEST_SUITE_P(Spellings, Z88BatchVerbose, testing::Values("-v", "--verbose"),
                         [](const testing::TestParamInfo<const char*>& case_info) {
                           return std::string(case_info.param).ends_with("verbose") ? "Long"
                                                                                    : "Short";
                         });

TEST(Z88BatchQuiet, WithoutVerboseCreateAndExtractPrintNothing) {
  z88test::TempDirectory dir;
  write_file(dir.path("A"), "a");
  const auto create =
      run_command(Z88BATCH_PROGRAM, {"create", "b.z88", "A"}, {.directory = dir.directory()});
  EXPECT_EQ(create.status, 0) << create.err;
  EXPECT_EQ(create.out, "");
  std::filesystem::create_directory(dir.path("out"));
  const auto extract = run_command(Z88BATCH_PROGRAM, {"extract", "b.z88", "-C", "out"},
                                   {.directory = dir.directory()});
  EXPECT_EQ(extract.status, 0) << extract.err;
  EXPECT_EQ(extract.out, "");
  EXPECT_EQ(read_file(dir.path("out/A")), "a");
}

// On a terminal a name shows escaped, as list shows it: a bidirectional
// control in it would show the rest backwards.
TEST(Z88BatchVerboseOnATerminal, NamesShowEscaped) {
  z88test::TempDirectory dir;
  write_file(dir.path("b.z88"), stream("^NRAM.0/A\xe2\x80\xae"
                                       "TXT.EXE^Fa^E^Z"));
  const auto shown =
      z88test::run_on_a_terminal(Z88BATCH_PROGRAM, {"extract", "-v", "b.z88"}, dir.directory());
  EXPECT_EQ(shown.status, 0) << shown.output;
  EXPECT_EQ(shown.output, "RAM.0/A\\342\\200\\256TXT.EXE\n");
  EXPECT_EQ(read_file(dir.path("RAM.0/A\xe2\x80\xae"
                               "TXT.EXE")),
            "a");
}

// A name that could not be printed is a failure; the batch is whole all the same.
TEST(Z88BatchVerboseOutput, ThatCannotBeWrittenIsAFailure) {
  Z88_NEEDS_LINUX("/dev/full");
  z88test::TempDirectory dir;
  write_file(dir.path("A"), "a");
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"create", "b.z88", "-v", "A"},
                  {.directory = dir.directory(), .output_file = z88test::full_device()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: standard output: No space left on device\n");
  EXPECT_EQ(read_file(dir.path("b.z88")), stream("^NA^Fa^E^Z"));
}

}  // namespace
