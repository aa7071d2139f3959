// z88batch list of a damaged batch file on a terminal, in key H's columns:
// each error comes where key H shows its screen, the listing goes on after a bad escape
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

// Key H's lines, which a terminal gets.
const std::string kHeading =
    "File name                                                       Chksm   Length\n";

std::string row(const std::string& name, const char* figures) {
  return name + std::string(62 - name.size(), ' ') + " " + figures + "\n";
}

std::string total(const char* count, const char* figures) {
  return std::string("Total of ") + count + " files" + std::string(40, ' ') + figures + "\n";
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
                kHeading + kError200 + row("A", "   195        2") + row("B", "   120        1") +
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

}  // namespace
