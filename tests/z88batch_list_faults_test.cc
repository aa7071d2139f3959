// z88batch list of a damaged batch file on a terminal: each error comes
// where key H shows its screen, the listing goes on after a bad escape
// inside a file's data, and the exit status is 1 whatever the fault.
#include <gtest/gtest.h>

#include <string>

#include "harness/bytes.h"
#include "harness/on_a_terminal.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::stream;

const std::string kError200 =
    "z88batch: batch.z88: error 200: Unable to process batch file - bad file structure\n";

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
                kError200 + "A\t195\t2\nB\t120\t1\nTotal\t2\t315\t3\n"},
        Damaged{"EndsRightAfterAnEscInDataTwice", stream("^NA^Fab^"),
                kError200 + "A\t195\t2\n" + kError200},
        Damaged{"EndsInsideAnEscapedByteTwice", stream("^NA^Fa^B4"),
                kError200 + "A\t97\t1\n" + kError200},
        Damaged{"EndsInsideDataWithoutTheTotal", stream("^NA^Fabc^E^NB^Fx"),
                "A\t294\t3\nB\t120\t1\n" + kError200},
        Damaged{"NameNotFollowedByItsData", stream("^NA^Fa^E^NB^Eb^E^Z"),
                "A\t97\t1\nz88batch: batch.z88: error 201: Bad file name terminator in batch "
                "file\n"}),
    [](const testing::TestParamInfo<Damaged>& case_info) {
      return std::string(case_info.param.name);
    });

}  // namespace
