// What z88batch writes about the names in a batch file: escaped on a
// terminal and in every diagnostic, the batch's own bytes to a pipe; and
// the line ends extract stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/hostile_names.h"
#include "harness/on_a_terminal.h"
#include "harness/session.h"

namespace {

using z88test::HostileName;
using z88test::read_file;
using z88test::run_command;
using z88test::run_on_a_terminal;
using z88test::stream;
using z88test::write_file;

std::string batch_of(const std::string& name) {
  return stream("^NPLAIN^Fp^E^N" + name + "^Fdata^E^Z");
}

// The listing z88batch list gives of batch_of(name) to a pipe, with `name`
// as given: the fields between tabs.
std::string listing_of(const std::string& name) {
  return "PLAIN\t112\t1\n" + name + "\t410\t4\nTotal\t2\t522\t5\n";
}

// The listing of batch_of(name) on a terminal, in key H's columns, `shown`
// as the terminal gets the name and `columns` the columns it takes there.
std::string terminal_listing_of(const std::string& shown, size_t columns) {
  return "File name                                                       Chksm   Length\n"
         "PLAIN" +
         std::string(57, ' ') + "    112        1\n" + shown +
         std::string(columns < 62 ? 62 - columns : 0, ' ') +
         "    410        4\n"
         "Total of        2 files                                           522        5\n";
}

class Z88BatchShowsNames : public testing::TestWithParam<HostileName> {};

TEST_P(Z88BatchShowsNames, EscapedInKeyHsColumnsWhenListedOnATerminal) {
  const HostileName& h = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("batch.z88"), batch_of(h.name));
  const auto shown = run_on_a_terminal(Z88BATCH_PROGRAM, {"list", "batch.z88"}, dir.directory());
  ASSERT_EQ(shown.status, 0) << shown.output;
  EXPECT_EQ(shown.output, terminal_listing_of(h.shown, h.columns));
}

TEST_P(Z88BatchShowsNames, AsTheyAreWhenListedToAPipe) {
  const HostileName& h = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("batch.z88"), batch_of(h.name));
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"list", "batch.z88"}, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, listing_of(h.name));
  EXPECT_EQ(result.err, "");
}

// A device's name is whatever stands before the first '/': check names one
// the Z88 cannot receive into, twice on its line.
std::string device_batch_of(const std::string& name) {
  return stream("^N:" + name + "/A/B.TXT^Fdata^E^Z");
}

std::string device_check_of(const std::string& name) {
  return ":" + name + "/A/B.TXT\tthe Z88 cannot receive into the device :" + name +
         "; the restore ends here, the files after it are not stored\n";
}

TEST_P(Z88BatchShowsNames, DeviceEscapedInTheCheckOnATerminal) {
  const HostileName& h = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("batch.z88"), device_batch_of(h.name));
  const auto shown = run_on_a_terminal(Z88BATCH_PROGRAM, {"check", "batch.z88"}, dir.directory());
  ASSERT_EQ(shown.status, 1) << shown.output;
  EXPECT_EQ(shown.output, device_check_of(h.shown));
}

TEST_P(Z88BatchShowsNames, DeviceAsItIsInTheCheckToAPipe) {
  const HostileName& h = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("batch.z88"), device_batch_of(h.name));
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"check", "batch.z88"}, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out, device_check_of(h.name));
}

// A name only the old batch holds, in what diff prints.
TEST_P(Z88BatchShowsNames, EscapedInADiffOnATerminal) {
  const HostileName& h = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("old.z88"), batch_of(h.name));
  write_file(dir.path("new.z88"), stream("^NPLAIN^Fp^E^Z"));
  const auto shown =
      run_on_a_terminal(Z88BATCH_PROGRAM, {"diff", "old.z88", "new.z88"}, dir.directory());
  EXPECT_EQ(shown.status, 1) << shown.output;
  EXPECT_EQ(shown.output, "- " + h.shown + "\n");
}

TEST_P(Z88BatchShowsNames, AsTheyAreInADiffToAPipe) {
  const HostileName& h = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("old.z88"), stream("^NPLAIN^Fp^E^Z"));
  write_file(dir.path("new.z88"), batch_of(h.name));
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"diff", "old.z88", "new.z88"}, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out, "+ " + h.name + "\n");
}

// A diagnostic is a line for a person, on a terminal or in a log.
TEST_P(Z88BatchShowsNames, EscapedInADiagnostic) {
  const HostileName& h = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("batch.z88"), stream("^NA/" + h.name + "^F1^E^NB/" + h.name + "^F2^E^Z"));
  std::filesystem::create_directory(dir.path("out"));
  const auto result = run_command(Z88BATCH_PROGRAM, {"extract", "-j", "batch.z88", "-C", "out"},
                                  {.directory = dir.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "z88batch: batch.z88: entry \"B/" + h.shown + "\" not extracted: \"" +
                            h.shown + "\" came earlier in this batch\n");
}

INSTANTIATE_TEST_SUITE_P(Names, Z88BatchShowsNames, testing::ValuesIn(z88test::hostile_names()),
                         [](const testing::TestParamInfo<HostileName>& case_info) {
                           return case_info.param.title;
                         });

// On a terminal the listing is key H's, line for line: the heading, each
// name padded by the columns it takes (wide, combining, escaped, longer than
// the field), the figures under the heading, the total line.
TEST(Z88BatchList, OnATerminalShowsWhatKeyHShows) {
  std::string entries;
  for (const HostileName& h : z88test::hostile_names()) entries += "^N" + h.name + "^Fdata^E";
  entries += "^N" + std::string(70, 'L') + "^F^E";
  const std::string batch = stream(entries + "^Z");
  z88test::Session z88ie;
  write_file(z88ie.path("batch.z88"), batch);
  const auto listed = run_on_a_terminal(Z88BATCH_PROGRAM, {"list", "batch.z88"}, z88ie.directory());
  ASSERT_EQ(listed.status, 0) << listed.output;
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("H");
  ASSERT_TRUE(z88ie.wait_for_screen("Batch File to Catalog : "));
  z88ie.type("batch.z88\r");
  const size_t total = listed.output.rfind("Total of ");
  ASSERT_NE(total, std::string::npos) << listed.output;
  ASSERT_TRUE(z88ie.wait_for(listed.output.substr(total))) << z88ie.screen();
  EXPECT_EQ(z88ie.screen(), listed.output);
}

// The name of a host file given on the command line is escaped the same way.
TEST(Z88BatchDiagnostics, EscapeAFileNameGivenOnTheCommandLine) {
  z88test::TempDirectory dir;
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"list", "NO\x1b[2JFILE"}, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "z88batch: NO\\033[2JFILE: error 103: Error opening batch file (No such file or "
            "directory)\n");
  const auto usage = run_command(Z88BATCH_PROGRAM, {"pack\r"});
  EXPECT_EQ(usage.err, "z88batch: unknown command 'pack\\r' (see z88batch --help)\n");
}

struct LineEnds {
  const char* title;
  std::vector<std::string> options;
  std::string stored;
};

void PrintTo(const LineEnds& l, std::ostream* os) { *os << l.title; }

class Z88BatchExtractLineEnds : public testing::TestWithParam<LineEnds> {};

// Z88 text ends its lines with CR; a LF alone, a CR LF pair and an escaped
// byte in the text show what each line end becomes.
TEST_P(Z88BatchExtractLineEnds, AreStoredAsAsked) {
  const LineEnds& l = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("batch.z88"), stream("^NNOTE.TXT^Fone\rtwo\nthree\r\nend^B00^E^Z"));
  std::vector<std::string> arguments = {"extract", "batch.z88"};
  arguments.insert(arguments.end(), l.options.begin(), l.options.end());
  const auto result = run_command(Z88BATCH_PROGRAM, arguments, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir.path("NOTE.TXT")), l.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Z88BatchExtractLineEnds,
    testing::Values(
        LineEnds{"Binary", {}, std::string("one\rtwo\nthree\r\nend\0", 19)},
        LineEnds{"TextAsKeyA", {"--text"}, std::string("one\r\ntwo\r\nthree\r\n\r\nend\0", 23)},
        LineEnds{"LinuxLineEnds", {"--lf"}, std::string("one\ntwo\nthree\n\nend\0", 19)},
        LineEnds{"LinuxLineEndsWithText",
                 {"--text", "--lf"},
                 std::string("one\ntwo\nthree\n\nend\0", 19)}),
    [](const testing::TestParamInfo<LineEnds>& case_info) { return case_info.param.title; });

}  // namespace
