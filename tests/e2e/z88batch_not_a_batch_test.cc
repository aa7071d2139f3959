// What is no batch file is refused before anything is read, by its kind: a
// device such as /dev/zero would be read forever, and a directory would
// fail only at its first read. A FIFO is read, as the shell's <(command)
// gives one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/not_a_file.h"
#include "harness/session.h"

namespace {

using z88test::run_command;
using z88test::stream;

// A command that reads a batch file, with the batch file's place in its
// arguments marked by an empty word.
struct Reader {
  const char* title;
  std::vector<std::string> arguments;
  std::string output;  // what it writes to standard output for kBatch
};

void PrintTo(const Reader& r, std::ostream* os) { *os << r.title; }

const Reader kReaders[] = {
    {"List", {"list", ""}, ":RAM.0/F/A\t97\t1\nTotal\t1\t97\t1\n"},
    {"Extract", {"extract", "", "-C", "d"}, ""},
    {"Check", {"check", ""}, ""},
    {"Folders", {"folders", ""}, ":RAM.0/F\n"},
};

const std::string kBatch = "^N:RAM.0/F/A^Fa^E^Z";

struct NotABatch {
  const char* title;
  std::string name;
  std::string why;
  bool made = false;  // made in the test's directory as `kind`
  z88test::NotAFile kind = z88test::NotAFile::kDirectory;
};

void PrintTo(const NotABatch& n, std::ostream* os) { *os << n.title; }

const NotABatch kNotBatches[] = {
    {"DevZero", "/dev/zero", "it is a character device"},
    {"Directory", "special", "Is a directory", true, z88test::NotAFile::kDirectory},
    {"Socket", "special", "it is a socket", true, z88test::NotAFile::kSocket},
};

std::vector<std::string> with_batch(const Reader& reader, const std::string& batch) {
  std::vector<std::string> arguments = reader.arguments;
  for (std::string& word : arguments) {
    if (word.empty()) word = batch;
  }
  return arguments;
}

class Z88BatchNotABatch : public testing::TestWithParam<std::tuple<Reader, NotABatch>> {};

TEST_P(Z88BatchNotABatch, IsRefusedByItsKindBeforeAnythingIsRead) {
  const auto& [reader, not_batch] = GetParam();
  z88test::TempDirectory dir;
  std::filesystem::create_directory(dir.path("d"));
  if (not_batch.made) z88test::make_not_a_file(not_batch.kind, dir.path(not_batch.name));
  const auto result = run_command(Z88BATCH_PROGRAM, with_batch(reader, not_batch.name),
                                  {.directory = dir.directory()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "z88batch: " + not_batch.name + ": error 103: Error opening batch file (" +
                            not_batch.why + ")\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path("d")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Z88BatchNotABatch,
    testing::Combine(testing::ValuesIn(kReaders), testing::ValuesIn(kNotBatches)),
    [](const testing::TestParamInfo<std::tuple<Reader, NotABatch>>& case_info) {
      return std::string(std::get<0>(case_info.param).title) + std::get<1>(case_info.param).title;
    });

class Z88BatchFromAFifo : public testing::TestWithParam<Reader> {};

TEST_P(Z88BatchFromAFifo, IsRead) {
  const Reader& reader = GetParam();
  z88test::TempDirectory dir;
  std::filesystem::create_directory(dir.path("d"));
  z88test::write_file(dir.path("b.z88"), stream(kBatch));
  std::string line = Z88BATCH_PROGRAM;
  for (const std::string& word : with_batch(reader, "<(cat b.z88)")) {
    line += " " + (word.starts_with("<(") ? word : "'" + word + "'");
  }
  const auto result = run_command("/bin/bash", {"-c", line}, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, reader.output);
  EXPECT_EQ(result.err, "");
  if (reader.arguments[0] == "extract") {
    EXPECT_EQ(z88test::read_file(dir.path("d/RAM.0/F/A")), "a");
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, Z88BatchFromAFifo, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& case_info) {
                           return std::string(case_info.param.title);
                         });

}  // namespace
