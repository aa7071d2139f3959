// What a receive that has failed reads and drops of what the Z88 is still
// sending: up to the unit that ends it, an ESC always pairing with the byte
// after it, and nothing past that.
#include "transfer/rest_of_send.h"

#include <gtest/gtest.h>

#include <string>

#include "codec/byte_source.h"
#include "harness/bytes.h"

namespace {

using z88test::stream;

struct RestCase {
  const char* name;
  RestOfSend rest;
  std::string bytes;
  bool reached_end;
  std::string left;  // what stays for the next reader
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class DiscardRestOfSend : public testing::TestWithParam<RestCase> {};

TEST_P(DiscardRestOfSend, ReadsUpToItsEndAndNoFurther) {
  const RestCase& c = GetParam();
  MemorySource source(c.bytes);
  EXPECT_EQ(discard_rest_of_send(source, c.rest), c.reached_end);
  EXPECT_EQ(c.bytes.substr(source.consumed()), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscardRestOfSend,
    testing::Values(
        RestCase{"FileToEscE", RestOfSend::kFile, stream("ab^B1B^Ecd^E"), true,
                 "cd" + stream("^E")},
        RestCase{"FileToEscZ", RestOfSend::kFile, stream("ab^Z^NX"), true, stream("^NX")},
        RestCase{"FileEscEscEIsNotTheEnd", RestOfSend::kFile, stream("a^^Eb^Ec"), true, "c"},
        RestCase{"FileLineEnds", RestOfSend::kFile, stream("abc"), false, ""},
        RestCase{"FileLineEndsAfterAnEsc", RestOfSend::kFile, stream("abc^"), false, ""},
        RestCase{"BatchPassesEscE", RestOfSend::kBatch, stream("a^E^NB^Fb^E^Zafter"), true,
                 "after"},
        RestCase{"BatchEscEscZIsNotTheEnd", RestOfSend::kBatch, stream("^^Z^^^Zafter"), true,
                 "after"},
        RestCase{"BatchLineEnds", RestOfSend::kBatch, stream("^NA^Fa^E"), false, ""},
        RestCase{"PrintoutToEscEsc", RestOfSend::kPrintout, stream("page^E^Z^^after"), true,
                 "after"},
        RestCase{"PrintoutEscThenEscEsc", RestOfSend::kPrintout, stream("^x^^^after"), true,
                 stream("^after")},
        RestCase{"PrintoutLineEnds", RestOfSend::kPrintout, stream("page^E"), false, ""}),
    [](const testing::TestParamInfo<RestCase>& case_info) {
      return std::string(case_info.param.name);
    });

}  // namespace
