// One verdict on a batch from every reader: list, check, folders, extract
// and diff call the same streams whole or damaged, and name the same first
// damage; key F, by way of the backup command, calls a capture of the
// stream damaged (error 105) exactly when they do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/command_session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::run_command;
using z88test::stream;
using z88test::write_file;

struct Verdict {
  const char* name;
  std::string bytes;
  std::string damage;  // the first damage as list names it; empty: whole
};

void PrintTo(const Verdict& v, std::ostream* os) { *os << v.name; }

class OneVerdict : public testing::TestWithParam<Verdict> {};

const std::string kError200 =
    "z88batch: batch.z88: error 200: Unable to process batch file - bad file structure";

// The first line of standard error, or all of it when it is one line.
std::string first_line(const std::string& err) { return err.substr(0, err.find('\n') + 1); }

TEST_P(OneVerdict, FromEveryZ88BatchCommand) {
  const Verdict& v = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("batch.z88"), v.bytes);
  write_file(dir.path("good.z88"), stream("^NA^Fa^E^Z"));
  std::filesystem::create_directory(dir.path("out"));
  const bool damaged = !v.damage.empty();
  const std::string named = damaged ? kError200 + " (" + v.damage + ")\n" : "";
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"list", "batch.z88"},
                                             {"check", "batch.z88"},
                                             {"folders", "batch.z88"},
                                             {"extract", "batch.z88", "-C", "out"},
                                             {"diff", "batch.z88", "batch.z88"},
                                             {"diff", "good.z88", "batch.z88"}}) {
    const auto result = run_command(Z88BATCH_PROGRAM, arguments, {.directory = dir.directory()});
    const bool diff = arguments[0] == "diff";
    const std::string what = testing::PrintToString(arguments);
    if (damaged) {
      EXPECT_EQ(result.status, diff ? 2 : 1) << what << result.err;
      EXPECT_EQ(first_line(result.err), named) << what;
      if (diff) {
        EXPECT_EQ(result.out, "") << what;
      }
    } else {
      EXPECT_EQ(result.err, "") << what;
      // Against another batch, whole too, diff says only whether they differ.
      if (arguments[1] == "good.z88") {
        EXPECT_NE(result.status, 2) << what;
      } else {
        EXPECT_EQ(result.status, 0) << what;
      }
    }
  }
}

// Key F stores the stream up to its first ESC Z that stands as a unit (what
// follows is the next operation's) and calls what it stored damaged as
// list calls that file, naming the same damage.
TEST_P(OneVerdict, FromKeyF) {
  const Verdict& v = GetParam();
  std::string captured;
  for (size_t i = 0; i < v.bytes.size(); ++i) {
    captured += v.bytes[i];
    if (v.bytes[i] != '\x1b' || i + 1 == v.bytes.size()) continue;
    captured += v.bytes[++i];
    if (v.bytes[i] == 'Z') break;
  }
  z88test::TempDirectory dir;
  write_file(dir.path("captured.z88"), captured);
  const auto listed =
      run_command(Z88BATCH_PROGRAM, {"list", "captured.z88"}, {.directory = dir.directory()});
  const std::string listed_damage = first_line(listed.err);
  z88test::CommandSession command({"backup", "b.z88"}, dir.directory());
  command.session().send_line(v.bytes);
  EXPECT_EQ(command.finish(), listed.status) << command.err();
  if (listed.status == 0) {
    EXPECT_EQ(command.err(), "");
    EXPECT_EQ(z88test::read_file(dir.path("b.z88")), captured);
  } else {
    // "...structure (WHERE: WHAT)\n": the details of error 105 are the same.
    const size_t open = listed_damage.find(" (");
    ASSERT_NE(open, std::string::npos) << listed.err;
    EXPECT_EQ(command.err(), "z88ie: error 105: Damaged batch received from Z88: b.z88: " +
                                 listed_damage.substr(open + 2, listed_damage.size() - open - 4) +
                                 "\n");
    EXPECT_EQ(z88test::read_file(dir.path("b.z88")), captured);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, OneVerdict,
    testing::Values(
        Verdict{"Whole", stream("\x11^NA^Fa^B1B^E\x11\x13^N:RAM.0/D/B^Fb^E\x11^Z"), ""},
        Verdict{"StrayBytesAfterTheEnd", stream("^NA^Fa^E^Z\x11\x13\f"), ""},
        // The reproducer of a cut by ESC Z hiding the next file's damage.
        Verdict{"CutByEscZThenMalformedDigits", stream("^N:RAM.0/A^Fx^Z^N:RAM.0/B^Fy^Bzz^E^Z"),
                "in \":RAM.0/A\" at byte 13: the file is cut short by ESC Z, with no ESC E"},
        Verdict{"CutByEscZAtTheEnd", stream("^N:RAM.0/A^Fabc^Z"),
                "in \":RAM.0/A\" at byte 15: the file is cut short by ESC Z, with no ESC E"},
        Verdict{"AnEscapeBetweenFiles", stream("^N:RAM.0/A^Fhello^E^X^Z"),
                "after \":RAM.0/A\" at byte 19: ESC followed by 'X' between files, not N or Z"},
        Verdict{"EscBCutOffByEscE", stream("^N:RAM.0/A^Fy^B^E^Z"),
                "in \":RAM.0/A\" at byte 13: ESC B followed by byte 0x1B and 'E', not two hex "
                "digits"},
        Verdict{"MalformedDigits", stream("^NA^Fa^Bzz^E^Z"),
                "in \"A\" at byte 6: ESC B followed by 'z' and 'z', not two hex digits"},
        Verdict{"CutByEscN", stream("^NA^Fab\x11^NB^Fc^E^Z"),
                "in \"A\" at byte 8: the file is cut short by ESC N"},
        Verdict{"AFileAfterTheEnd", stream("^NA^Fa^E^Z^NB^Fb^E^Z"),
                "after \"A\" at byte 10: an ESC after the batch's end, its ESC Z at byte 8: "
                "what follows is read by no one"}),
    [](const testing::TestParamInfo<Verdict>& case_info) {
      return std::string(case_info.param.name);
    });

}  // namespace
