#include "catalog/batch_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "codec/byte_source.h"
#include "errors/error_report.h"
#include "harness/bytes.h"

namespace {

using z88test::stream;

std::vector<int> reported;
void record(int code) { reported.push_back(code); }

struct Walked {
  int result;
  std::vector<std::pair<std::string, int>> values;
  std::vector<std::pair<std::string, double>> entries;
};

Walked walk(const std::string& bytes) {
  MemorySource source(bytes);
  BatchTotals totals;
  Walked walked;
  walked.result = walk_batch_file(
      source,
      [&](const BatchEntry& entry) { walked.entries.emplace_back(entry.name, entry.length); },
      totals,
      [&](const HeaderBuffers& names, const int* values, size_t count) {
        for (size_t i = 0; i < count; ++i) walked.values.emplace_back(names.header_name, values[i]);
      });
  return walked;
}

TEST(BatchWalk, HandsOutEachEntrysDecodedValuesBeforeTheEntry) {
  const Walked walked = walk(stream("x^NA/B^Fa^BFF^Ba1^E^NC^F^E^Qz^ND^Fd^E^Z"));
  EXPECT_EQ(walked.result, 0);
  using Value = std::pair<std::string, int>;
  EXPECT_EQ(walked.values,
            (std::vector<Value>{{"A/B", 'a'}, {"A/B", 255}, {"A/B", 42 * 16 + 1}, {"D", 'd'}}));
  using Entry = std::pair<std::string, double>;
  EXPECT_EQ(walked.entries, (std::vector<Entry>{{"A/B", 3}, {"C", 0}, {"D", 1}}));
}

TEST(BatchWalk, ABadEscapeGoesToTheReporterAndTheWalkGoesOn) {
  reported.clear();
  const ErrorReporter screen = set_error_reporter(record);
  const Walked walked = walk(stream("^NA^Fab^Nx^E^NB^Fb^E^Z"));
  set_error_reporter(screen);
  EXPECT_EQ(reported, std::vector<int>{kBadBatchStructure});
  EXPECT_EQ(walked.result, 0);
  using Entry = std::pair<std::string, double>;
  EXPECT_EQ(walked.entries, (std::vector<Entry>{{"A", 2}, {"B", 1}}));
  EXPECT_EQ(walked.values.size(), 3u);
}

}  // namespace
