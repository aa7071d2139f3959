// What a batch stream holds, read as it comes in chunks, and how two
// batches' contents compare: the one comparison of z88batch diff and of F.
#include "codec/batch_contents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/bytes.h"

namespace {

using z88test::stream;

BatchContents read_in_chunks(const std::string& bytes, size_t chunk) {
  ContentsReader reader;
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    reader.feed(reinterpret_cast<const unsigned char*>(bytes.data()) + at,
                std::min(chunk, bytes.size() - at));
  }
  return reader.contents();
}

TEST(ContentsReader, TakesEachFilesFiguresAsTheyCome) {
  const std::string bytes =
      stream("\x11^N:RAM.0/A^Fab^B63^E\x11^N:RAM.0/E^F^E^N:RAM.0/A^Fx^E^Z^NX^Fx^E");
  for (size_t chunk : {size_t{1}, size_t{3}, bytes.size()}) {
    const BatchContents contents = read_in_chunks(bytes, chunk);
    // The later of a name twice counts; nothing after ESC Z.
    ASSERT_EQ(contents.size(), 2u) << chunk;
    EXPECT_EQ(contents.at(":RAM.0/A").length, 1) << chunk;
    EXPECT_EQ(contents.at(":RAM.0/A").checksum, 'x') << chunk;
    EXPECT_EQ(contents.at(":RAM.0/E").length, 0) << chunk;
  }
  // The same data escaped or plain are the same figures.
  EXPECT_EQ(read_in_chunks(stream("^NA^Fabc^E^Z"), 2),
            read_in_chunks(stream("^NA^F^B61b^B63^E^Z"), 5));
  EXPECT_NE(read_in_chunks(stream("^NA^Fab^E^Z"), 2).at("A"),
            read_in_chunks(stream("^NA^Fba^E^Z"), 2).at("A"));
}

TEST(CompareContents, CountsAndNamesEachDifferenceInTheNamesOrder) {
  const BatchContents older = read_in_chunks(stream("^NA^Fa^E^NB^Fb^E^NC^Fc^E^Z"), 7);
  const BatchContents newer = read_in_chunks(stream("^ND^Fd^E^NB^Fnew^E^NA^Fa^E^Z"), 7);
  std::vector<std::string> lines;
  const ContentsChange change = compare_contents(
      older, newer,
      [&](char mark, const std::string& name) { lines.push_back(mark + (" " + name)); });
  EXPECT_EQ(lines, (std::vector<std::string>{"M B", "- C", "+ D"}));
  EXPECT_EQ(change.added, 1);
  EXPECT_EQ(change.changed, 1);
  EXPECT_EQ(change.gone, 1);
  EXPECT_TRUE(change.any());
  EXPECT_FALSE(compare_contents(older, older).any());
}

}  // namespace
