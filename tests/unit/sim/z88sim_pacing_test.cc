// z88sim's pacing of what it sends: each byte takes ten bits' time at the
// line speed, as on a real line. Measured as the least time a send takes,
// which a byte time that overflows (10^10 ns do not fit a 32-bit long)
// falls far short of.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "sim/sim_line.h"

namespace {

struct PacedSend {
  const char* name;
  int baud;
  size_t bytes;
  std::chrono::milliseconds at_least;
};

void PrintTo(const PacedSend& c, std::ostream* out) { *out << c.name; }

class Z88SimPacing : public testing::TestWithParam<PacedSend> {};

TEST_P(Z88SimPacing, TakesTenBitsATimeForEachByte) {
  const PacedSend& c = GetParam();
  z88sim::Line line;
  std::string error;
  ASSERT_TRUE(line.open_pseudo_terminal(error)) << error;
  line.set_baud(c.baud);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(line.put(std::string(c.bytes, 'a')));
  EXPECT_GE(std::chrono::steady_clock::now() - start, c.at_least);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, Z88SimPacing,
    testing::Values(PacedSend{"At9600", 9600, 100, std::chrono::milliseconds(104)},
                    PacedSend{"At300", 300, 3, std::chrono::milliseconds(99)}),
    [](const testing::TestParamInfo<PacedSend>& case_info) { return case_info.param.name; });

}  // namespace
