// The README's catalog example shows key H on the backup that its first
// steps make with the simulated Z88: the note the Z88's folder starts with,
// and the host's text sent to it with key B (its line ends become CR). The
// figures there must stay those of the files scripts/demo-files writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "harness/command.h"
#include "harness/temp_directory.h"

namespace {

std::string project_root() {
  return std::filesystem::path(Z88IE_RUN_SCRIPT).parent_path().string();
}

// The rows of the example that follows key H's heading line, in the form
// z88batch list writes them: name, checksum and length, tab-separated, then
// Total, the number of files and the two totals.
std::string readme_catalog_rows() {
  std::ifstream readme(project_root() + "/README.md");
  std::string line;
  std::string rows;
  bool in_example = false;
  while (std::getline(readme, line)) {
    if (line.rfind("File name", 0) == 0) {
      in_example = true;
      continue;
    }
    if (!in_example) continue;
    if (line.rfind("```", 0) == 0) break;
    std::istringstream words(line);
    std::vector<std::string> word;
    for (std::string w; words >> w;) word.push_back(w);
    if (word.size() == 6 && word[0] == "Total") {  // "Total of  2 files  7158  84"
      rows += "Total\t" + word[2] + "\t" + word[4] + "\t" + word[5] + "\n";
    } else if (word.size() == 3) {
      rows += word[0] + "\t" + word[1] + "\t" + word[2] + "\n";
    } else {
      ADD_FAILURE() << "not a catalog row: " << line;
    }
  }
  return rows;
}

TEST(ReadmeCatalog, ItsFiguresAreThoseOfTheSimulatedSetupsFiles) {
  const z88test::TempDirectory scratch;
  const auto made = z88test::run_command(project_root() + "/scripts/demo-files",
                                         {scratch.path("host"), scratch.path("z88")});
  ASSERT_EQ(made.status, 0) << made.err;
  // Key B sends hello.txt as text: on the Z88 its LF line ends are CR.
  std::ifstream sent(scratch.path("host/hello.txt"), std::ios::binary);
  std::string hello{std::istreambuf_iterator<char>(sent), {}};
  std::replace(hello.begin(), hello.end(), '\n', '\r');
  std::ofstream(scratch.path("z88/hello.txt"), std::ios::binary) << hello;
  // The simulated Z88's "s *" sends both under :RAM.0/, newest first: the
  // host's text, received last, before the note.
  const auto made_backup = z88test::run_command(
      Z88BATCH_PROGRAM, {"create", scratch.path("backup.z88"), "--prefix", ":RAM.0/",
                         scratch.path("z88/hello.txt"), scratch.path("z88/NOTE.TXT")});
  ASSERT_EQ(made_backup.status, 0) << made_backup.err;

  const auto listed = z88test::run_command(Z88BATCH_PROGRAM, {"list", scratch.path("backup.z88")});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, readme_catalog_rows());
}

}  // namespace
