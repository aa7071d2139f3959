// A backup over an older one says how the new batch compares with the one it
// replaced, as z88batch diff compares them: the files new, changed and gone.
// An old file that is no whole batch is said to be none, and a backup over
// no file says nothing of one.
#include <gtest/gtest.h>

#include <string>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/command_session.h"
#include "harness/menu_steps.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::stream;
using z88test::write_file;

struct Over {
  const char* name;
  std::string old_file;  // what b.z88 holds before the backup
  std::string batch;     // what the Z88 sends
  int files;
  std::string comparison;  // how the output line ends
};

void PrintTo(const Over& o, std::ostream* os) { *os << o.name; }

class BackupOverAnOldOne : public testing::TestWithParam<Over> {};

// How many lines of z88batch diff begin with `mark`.
int marked(const std::string& out, char mark) {
  int count = 0;
  for (size_t at = 0; at < out.size(); at = out.find('\n', at) + 1) {
    if (out[at] == mark) ++count;
  }
  return count;
}

TEST_P(BackupOverAnOldOne, SaysWhatChangedAsDiffDoes) {
  const Over& o = GetParam();
  z88test::TempDirectory folder;
  write_file(folder.path("b.z88"), o.old_file);
  write_file(folder.path("old.z88"), o.old_file);
  z88test::CommandSession command({"backup", "b.z88"}, folder.directory());
  command.session().send_line(o.batch);
  EXPECT_EQ(command.finish(), 0) << command.err();
  EXPECT_EQ(command.out(), "captured " + std::to_string(o.files) + " files, " +
                               std::to_string(o.batch.size()) + " bytes, into b.z88" +
                               o.comparison + "\n");
  EXPECT_EQ(z88test::read_file(folder.path("b.z88")), o.batch);
  // The same counts as z88batch diff's lines, where it can compare.
  const auto diff = z88test::run_command(Z88BATCH_PROGRAM, {"diff", "old.z88", "b.z88"},
                                         {.directory = folder.directory()});
  if (diff.status == 2) {
    EXPECT_EQ(o.comparison, "; the old one was no batch file");
  } else {
    EXPECT_EQ(o.comparison, "; against the old one: " + std::to_string(marked(diff.out, '+')) +
                                " new, " + std::to_string(marked(diff.out, 'M')) + " changed, " +
                                std::to_string(marked(diff.out, '-')) + " gone");
  }
}

const std::string kABC = stream("^N:RAM.0/A^Fa^E^N:RAM.0/B^Fb^E^N:RAM.0/C^Fc^E^Z");

INSTANTIATE_TEST_SUITE_P(
    Batches, BackupOverAnOldOne,
    testing::Values(
        Over{"FewerFiles", kABC, stream("\x11^N:RAM.0/A^Fa^E\x11^N:RAM.0/B^Fb^E\x11^Z"), 2,
             "; against the old one: 0 new, 0 changed, 1 gone"},
        Over{"MoreFiles", stream("^N:RAM.0/A^Fa^E^Z"), kABC, 3,
             "; against the old one: 2 new, 0 changed, 0 gone"},
        Over{"ChangedFiles", kABC,
             stream("^N:RAM.0/A^Fa^E^N:RAM.0/B^Fnew^E^N:RAM.0/D^Fd^E^N:RAM.0/E^F^BFF^E^Z"), 4,
             "; against the old one: 2 new, 1 changed, 1 gone"},
        // The data count, not the bytes that carry them.
        Over{"TheSameDataEscaped", kABC,
             stream("^N:RAM.0/A^F^B61^E^N:RAM.0/B^Fb^E^N:RAM.0/C^F^B63^E^Z"), 3,
             "; against the old one: 0 new, 0 changed, 0 gone"},
        Over{"OverATextFile", "notes\n", kABC, 3, "; the old one was no batch file"},
        Over{"OverADamagedBatch", stream("^N:RAM.0/A^Fa^Bzz^E^Z"), kABC, 3,
             "; the old one was no batch file"},
        Over{"OverAnUnfinishedBatch", stream("^N:RAM.0/A^Fa^E^N:RAM.0/B^Fb"), kABC, 3,
             "; the old one was no batch file"}),
    [](const testing::TestParamInfo<Over>& case_info) {
      return std::string(case_info.param.name);
    });

TEST(BackupOverNoFile, SaysNothingOfAnOldOne) {
  z88test::TempDirectory folder;
  z88test::CommandSession command({"backup", "b.z88"}, folder.directory());
  command.session().send_line(kABC);
  EXPECT_EQ(command.finish(), 0) << command.err();
  EXPECT_EQ(command.out(),
            "captured 3 files, " + std::to_string(kABC.size()) + " bytes, into b.z88\n");
}

TEST(KeyFOverAnOldOne, SaysWhatChangedOnTheStatusLine) {
  z88test::Session z88ie;
  write_file(z88ie.path("b.z88"), kABC);
  ASSERT_NO_FATAL_FAILURE(z88test::start_capture(z88ie, "b.z88"));
  const std::string batch = stream("^N:RAM.0/A^Fx^E^Z");
  z88ie.send_line(batch);
  EXPECT_TRUE(z88ie.wait_for_status("captured 1 file, " + std::to_string(batch.size()) +
                                    " bytes, into b.z88; against the old one: 0 new, 1 changed, "
                                    "2 gone"))
      << testing::PrintToString(z88ie.status_lines());
}

}  // namespace
