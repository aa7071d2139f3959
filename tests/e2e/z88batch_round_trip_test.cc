/*
 * Packs sets of host files into a batch with z88batch and checks the result against figures worked
 * out here from the same bytes. The batch is first listed by z88batch and by key H, which must
 * agree, then extracted in binary and in text form. Last, its entries are cut out of the batch one
 * by one and sent through the running session with key A, so that the extracted text files are
 * held to what a real receive writes. Both programs work in the session's directory, and each step
 * reads what an earlier one left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "harness/batch_listing.h"
#include "harness/command.h"
#include "harness/screens.h"
#include "harness/session.h"

namespace {

using z88test::BatchListing;
using z88test::every_byte_value;
using z88test::files_in;
using z88test::kClear;
using z88test::kMainMenu;
using z88test::ListedEntry;
using z88test::ListedTotal;
using z88test::read_file;
using z88test::run_command;
using z88test::Session;
using z88test::text_receive_form;
using z88test::write_file;
using Files = std::map<std::string, std::string>;

struct HostFile {
  std::string name;
  std::string bytes;
};

struct FileSet {
  // Doubles as the name of the generated test, so it must be unique within the suite and hold
  // letters and digits only.
  const char* title;
  std::vector<HostFile> files;
  bool text = false;
  // Put before each name in the batch; extraction with -j drops it again, so the files come back
  // under their plain names.
  std::string prefix = "";
};

// Googletest calls this when it prints a parameter, which keeps the raw file bytes out of its
// messages.
void PrintTo(const FileSet& set, std::ostream* os) { *os << set.title; }

// What the Z88 is to receive of a host file: the bytes, or in text mode the
// host text with CRs dropped, a Ctrl-Z ending it and each line end a CR.
std::string z88_data(const std::string& bytes, bool text) {
  if (!text) return bytes;
  std::string data;
  for (char c : bytes) {
    // Everything from the Ctrl-Z on is dropped, the mark included: "kept\r\nlost\x1a after Ctrl-Z"
    // becomes "kept\rlost".
    if (c == '\x1a') break;
    if (c == '\r') continue;
    data += c == '\n' ? '\r' : c;
  }
  return data;
}

// The checksum is the sum of the bytes modulo 65536, so "2\xff" gives 50 + 255 = 305 with length
// 2, and an empty file gives 0 and 0.
ListedEntry figures(const std::string& name, const std::string& data) {
  unsigned sum = 0;
  // Where char is signed, \xff would count as -1 without the cast.
  for (char b : data) sum += static_cast<unsigned char>(b);
  return ListedEntry{name, sum % 65536, static_cast<double>(data.size())};
}

// Gives four lines of 3000 to 3003 letters. Each starts one letter further into the alphabet than
// the line before, so a lost or swapped stretch changes the text.
std::string long_lines(const char* line_end) {
  std::string text;
  for (int line = 0; line < 4; ++line) {
    for (int i = 0; i < 3000 + line; ++i) text += static_cast<char>('a' + (i + line) % 26);
    text += line_end;
  }
  return text;
}

class Z88BatchRoundTrip : public testing::TestWithParam<FileSet> {
 protected:
  // Runs z88batch in the session's directory.
  z88test::CommandResult z88batch(const std::vector<std::string>& arguments) {
    return run_command(Z88BATCH_PROGRAM, arguments, {.directory = z88ie_.directory()});
  }
  Session z88ie_;
};

TEST_P(Z88BatchRoundTrip, CreateListAgreesWithKeyHAndExtractGivesTheFilesBack) {
  const FileSet& set = GetParam();
  std::filesystem::create_directory(z88ie_.path("in"));
  std::vector<std::string> create = {"create", "batch.z88"};
  BatchListing expected;
  ListedTotal total;
  for (const HostFile& f : set.files) {
    write_file(z88ie_.path("in/" + f.name), f.bytes);
    create.push_back("in/" + f.name);
    const ListedEntry entry = figures(set.prefix + f.name, z88_data(f.bytes, set.text));
    expected.entries.push_back(entry);
    ++total.files;
    // Reduced after each addition, as the total wraps at 65536 just as a single entry's checksum
    // does.
    total.checksum = (total.checksum + entry.checksum) % 65536;
    total.length += entry.length;
  }
  expected.total = total;
  if (set.text) create.push_back("--text");
  // The option goes in straight after "create", ahead of the batch name and the files.
  if (!set.prefix.empty()) create.insert(create.begin() + 1, {"--prefix", set.prefix});

  const auto created = z88batch(create);
  ASSERT_EQ(created.status, 0) << created.err;
  EXPECT_EQ(created.out + created.err, "");

  const auto listed = z88batch({"list", "batch.z88"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  const BatchListing listing = z88test::z88batch_listing(listed.out, listed.err);
  EXPECT_EQ(listing, expected);
  EXPECT_EQ(z88test::key_h_listing(z88ie_, "batch.z88"), listing);

  std::filesystem::create_directory(z88ie_.path("binary"));
  // Stored as key A stores them, under the last part of the name.
  const auto binary = z88batch({"extract", "-j", "batch.z88", "-C", "binary"});
  EXPECT_EQ(binary.status, 0) << binary.err;
  std::filesystem::create_directory(z88ie_.path("text"));
  const auto text = z88batch({"extract", "-j", "--text", "batch.z88", "-C", "text"});
  EXPECT_EQ(text.status, 0) << text.err;
  Files binary_files;
  Files text_files;
  for (const HostFile& f : set.files) {
    binary_files[f.name] = z88_data(f.bytes, set.text);
    // Made from the data as it stands in the batch, not from the host bytes, since a receive sees
    // nothing else.
    text_files[f.name] = text_receive_form(binary_files[f.name]);
  }
  EXPECT_EQ(files_in(z88ie_.path("binary")), binary_files);
  EXPECT_EQ(files_in(z88ie_.path("text")), text_files);

  // The text form is the real receive's: each entry, sent by the Z88 as it
  // stands in the batch, received with key A.
  const std::string batch = read_file(z88ie_.path("batch.z88"));
  size_t at = 0;
  for (const HostFile& f : set.files) {
    // An entry runs up to and including its ESC E, hence the 2 added. The literal is split because
    // "\x1bE" would be read as one longer hex escape.
    const size_t end = batch.find(
                           "\x1b"
                           "E",
                           at) +
                       2;
    // Each key A must start from the main menu with the program reading keys; the wait after the
    // send brings the session back there for the next entry.
    ASSERT_TRUE(z88ie_.wait_for_screen(kMainMenu));
    ASSERT_TRUE(z88ie_.wait_for_key_read());
    z88ie_.mark();
    z88ie_.type("A");
    ASSERT_TRUE(z88ie_.wait_for("Go into Import/Export and send file (single)\n"));
    z88ie_.send_line(batch.substr(at, end - at));
    ASSERT_TRUE(z88ie_.wait_for(std::string(kClear) + kMainMenu)) << z88ie_.output();
    EXPECT_EQ(read_file(z88ie_.path(f.name)), text_files[f.name]) << f.name;
    at = end;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FileSets, Z88BatchRoundTrip,
    testing::Values(FileSet{"EmptyFile", {{"EMPTY", ""}}},
                    FileSet{"EveryByteValue", {{"ALLBYTES.BIN", every_byte_value(3)}}},
                    FileSet{"LongLines", {{"LONG.TXT", long_lines("\n")}}},
                    FileSet{"LongLinesAsText", {{"LONG.TXT", long_lines("\r\n")}}, true},
                    FileSet{"CrLfText",
                            {{"LETTER.TXT", "Dear Sir,\r\n\r\n\tYours,\r\nme\r\n"},
                             {"UNIX.TXT", "one\ntwo\n"},
                             {"NOTE.TXT", "kept\r\nlost\x1a after Ctrl-Z"}},
                            true},
                    FileSet{"CrLfTextAsBinary", {{"LETTER.TXT", "Dear Sir,\r\n\tYours\r\n\x1a"}}},
                    FileSet{"NamesAtTheZ88sLimits",
                            {{"ABCDEFGHIJKL.TXT", "twelve and three"},
                             {"A", "a"},
                             {"Z.X", "z"},
                             {"abcdefghijkl", "lower case"},
                             {"1-2-3.A-9", "digits and dashes"}}},
                    FileSet{"UnderADirectoryOfTheZ88",
                            {{"ONE", "1\r\n"}, {"TWO", "2\xff"}},
                            false,
                            ":RAM.1/LETTERS/"},
                    FileSet{"ManyFiles",
                            [] {
                              // Sizes grow by 7 from the empty F0 to F29 with 203 bytes of 'd', so
                              // no two entries share a length.
                              std::vector<HostFile> files;
                              for (size_t i = 0; i < 30; ++i) {
                                files.push_back(
                                    {"F" + std::to_string(i),
                                     std::string(i * 7, static_cast<char>('a' + i % 26))});
                              }
                              return files;
                            }()}),
    [](const testing::TestParamInfo<FileSet>& case_info) { return case_info.param.title; });

}  // namespace
