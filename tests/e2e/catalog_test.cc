#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/hostile_names.h"
#include "harness/screens.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::kClear;
using z88test::kMainMenu;
using z88test::Session;
using z88test::stream;

constexpr const char* kPrompt = "Batch File to Catalog : ";
constexpr const char* kAnyKey = "<Hit any key to continue>\n";
constexpr const char* kTotalLine = "Total of ";

// The listing's first screen.
const std::string kHeading = std::string(kClear) +
                             "File name                                                       "
                             "Chksm   Length\n";

const std::string kError103 =
    kClear + z88test::error_screen(kBatchFileCannotOpen, "Error opening batch file");
const std::string kError200 =
    kClear +
    z88test::error_screen(kBadBatchStructure, "Unable to process batch file - bad file structure");
const std::string kError201 =
    kClear + z88test::error_screen(kBadNameTerminator, "Bad file name terminator in batch file");

// An entry line: the name in 62 columns, then `figures` as printed, that is
// the checksum in 6 columns, a blank and the length in 8.
std::string row(const std::string& name, const char* figures) {
  std::string padded = name;
  if (padded.size() < 62) padded.resize(62, ' ');
  return padded + " " + figures + "\n";
}

// The total line; `count` in 8 columns, then the totals as in an entry line.
std::string total(const char* count, const char* figures) {
  return std::string("Total of ") + count + " files" + std::string(40, ' ') + figures + "\n";
}

std::string repeat(const std::string& bytes, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += bytes;
  return all;
}

// Where the pauses of `expected` end, each of which waits for a key: every
// error screen, and the total line.
std::vector<size_t> pause_ends(const std::string& expected) {
  std::vector<size_t> ends;
  for (size_t at = expected.find(kAnyKey); at != std::string::npos;
       at = expected.find(kAnyKey, at + 1)) {
    ends.push_back(at + strlen(kAnyKey));
  }
  if (size_t at = expected.find(kTotalLine); at != std::string::npos) {
    ends.push_back(expected.find('\n', at) + 1);
  }
  std::sort(ends.begin(), ends.end());
  return ends;
}

// Runs key H on `file_name` and returns everything the program showed after
// the echo of the typed name until the menu came back. Each pause that
// `expected` shows is answered with a key once the output matches it up to
// there, so a listing that goes wrong shows up as a difference, not a hang.
std::string catalog(Session& z88ie, const std::string& file_name, const std::string& expected) {
  EXPECT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("H");
  EXPECT_TRUE(z88ie.wait_for_screen(kPrompt)) << z88ie.screen();
  z88ie.mark();
  const size_t from = z88ie.output().size();
  z88ie.type(file_name + "\r");
  const std::string typed = file_name + "\n";
  for (size_t end : pause_ends(expected)) {
    if (!z88ie.wait_for(typed + expected.substr(0, end))) break;
    EXPECT_TRUE(z88ie.wait_for_key_read());
    z88ie.type("k");
  }
  const std::string menu = std::string(kClear) + kMainMenu;
  z88ie.wait_for(typed + expected + menu);
  std::string shown = z88ie.output().substr(from);
  EXPECT_TRUE(shown.starts_with(typed));
  shown.erase(0, typed.size());
  EXPECT_TRUE(shown.ends_with(menu)) << "the menu did not come back";
  if (shown.ends_with(menu)) shown.resize(shown.size() - menu.size());
  return shown;
}

struct Fixture {
  const char* name;
  std::string bytes;
  std::string expected;  // the console output after the typed file name
  bool present = true;   // whether the batch file exists
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

class Catalog : public testing::TestWithParam<Fixture> {};

TEST_P(Catalog, ListsTheBatchFileExactly) {
  const Fixture& f = GetParam();
  Session z88ie;
  if (f.present) z88test::write_file(z88ie.path("batch.z88"), f.bytes);
  EXPECT_EQ(catalog(z88ie, "batch.z88", f.expected), f.expected);
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
}

// The text a terminal shows on the line that `raw` ends on: CR goes back to
// its start, ESC [K rubs out what stands from the cursor on, and every other
// byte is written over what was there.
std::string last_line_as_shown(std::string_view raw) {
  const size_t start = raw.rfind('\n');
  raw.remove_prefix(start == std::string_view::npos ? 0 : start + 1);
  std::string shown;
  size_t column = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r') {
      column = 0;
    } else if (raw.substr(i).starts_with("\x1b[K")) {
      shown.resize(column);
      i += 2;
    } else {
      if (column < shown.size()) {
        shown[column] = raw[i];
      } else {
        shown += raw[i];
      }
      ++column;
    }
  }
  return shown;
}

// The listing that a key resumes after a bad escape goes on below the error
// text, on a line of its own: the error's details drawn under the screen do
// not stand in front of its first entry.
TEST(Catalog, ListingResumedAfterAnErrorStartsOnALineOfItsOwn) {
  Session z88ie;
  z88test::write_file(z88ie.path("batch.z88"), stream("^NA^Fab^Qc^E^NB^Fx^E^Z"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("H");
  ASSERT_TRUE(z88ie.wait_for_screen(kPrompt));
  z88ie.mark();
  z88ie.type("batch.z88\r");
  ASSERT_TRUE(z88ie.wait_for_status("batch.z88: ESC followed by 'Q'"))
      << testing::PrintToString(z88ie.status_lines());
  ASSERT_TRUE(z88ie.wait_for_key_read());
  z88ie.type("k");
  ASSERT_TRUE(z88ie.wait_for(kTotalLine)) << z88ie.screen();
  const std::string raw = z88ie.raw_output();
  const std::string first_entry = row("A", "   195        2");
  const size_t at = raw.rfind(first_entry);
  ASSERT_NE(at, std::string::npos) << testing::PrintToString(raw);
  EXPECT_EQ(last_line_as_shown(std::string_view(raw).substr(0, at + first_entry.size() - 1)),
            first_entry.substr(0, first_entry.size() - 1))
      << testing::PrintToString(raw);
}

const std::string kLongName(70, 'L');

INSTANTIATE_TEST_SUITE_P(
    BatchFiles, Catalog,
    testing::Values(
        Fixture{
            "TwoFilesAndTheirTotal",
            // 257 bytes of 0xFF, some plain and some escaped, sum to 65535,
            // so the checksum total wraps.
            stream("junk^NA/ONE.TXT^Fabc^E^NDIR/TWO.BIN^F") + std::string(200, '\xff') +
                repeat(stream("^BFF"), 57) + stream("^E^Z"),
            kHeading +
                "A/ONE.TXT                                                         294        3\n"
                "DIR/TWO.BIN                                                     65535      257\n"
                "Total of        2 files                                           293      260\n"},
        Fixture{"EmptyEntry", stream("^NEMPTY^F^E^Z"),
                kHeading + row("EMPTY", "     0        0") + total("       1", "     0        0")},
        Fixture{"StrayBytesAndUnknownSequencesSkipped",
                stream("\r\nstray^Q^F^E^NA^Fab^E\x01^X^Bzz^F^NB^F^E^E^Z"),
                kHeading + row("A", "   195        2") + row("B", "     0        0") +
                    total("       2", "   195        2")},
        Fixture{"EscZInsideDataEndsItThenEndOfFile", stream("^NA^Fabc^Z"),
                kHeading + row("A", "   294        3") + kError200},
        Fixture{"DataRunningIntoEscNSkipsTheAnnouncedFile", stream("^NA^Fab^NB^Fxyz^E^NC^Fc^E^Z"),
                kHeading + kError200 + row("A", "   195        2") + row("C", "    99        1") +
                    total("       2", "   294        3")},
        Fixture{"NegativeEscapedValueEndsTheDataSilently", stream("^NA^Fa^B0/bc^E^Z"),
                kHeading + row("A", "    97        1") + total("       1", "    97        1")},
        Fixture{"EscEscZIsNotTheEnd", stream("^NA^Fa^E^^Z"),
                kHeading + row("A", "    97        1") + kError200},
        Fixture{"EscEscZThenALaterEnd", stream("^NA^Fa^E^^Z^NB^Fb^E^Z"),
                kHeading + row("A", "    97        1") + row("B", "    98        1") +
                    total("       2", "   195        2")},
        Fixture{"EndsInsideData", stream("^NA^Fabc"),
                kHeading + row("A", "   294        3") + kError200},
        Fixture{"EndsRightAfterAnEscInData", stream("^NA^Fab^"),
                kHeading + kError200 + row("A", "   195        2") + kError200},
        // A key after the error goes on with the listing below it, the
        // damaged file counted up to the fault, to the total line.
        Fixture{"BadEscapeInDataTheListingGoesOnToTheTotal", stream("^NA^Fab^Qc^E^NB^Fx^E^Z"),
                kHeading + kError200 + row("A", "   195        2") + row("B", "   120        1") +
                    total("       2", "   315        3")},
        Fixture{"EndsInsideAnEscapedByte", stream("^NA^Fa^B4"),
                kHeading + kError200 + row("A", "    97        1") + kError200},
        Fixture{"EndsRightAfterANamesEsc", stream("^NA^"), kHeading + kError201},
        Fixture{"NameNotFollowedByF", stream("^NA^Eab^E^Z"), kHeading + kError201},
        Fixture{"EmptyFile", "", kHeading + kError200},
        Fixture{"OnlyEscZ", stream("^Z"), kHeading + total("       0", "     0        0")},
        Fixture{"MissingFile", "", kError103, false},
        Fixture{
            "NameLongerThan62Columns", stream("^N" + kLongName + "^Fabc^E^Z"),
            kHeading + kLongName + "    294        3\n" + total("       1", "   294        3")}),
    [](const testing::TestParamInfo<Fixture>& case_info) { return case_info.param.name; });

// A batch with a plain name and `name`.
std::string batch_with(const std::string& name) {
  return stream("^NPLAIN^Fp^E^N" + name + "^Fdata^E^Z");
}

// The entries and total of batch_with(name), `name` as it is to be written
// and `columns` the columns it takes.
std::string entries_with(const std::string& name, size_t columns) {
  return row("PLAIN", "   112        1") + name +
         std::string(columns < 62 ? 62 - columns : 0, ' ') + "    410        4\n" +
         total("       2", "   522        5");
}

class CatalogShowsNames : public testing::TestWithParam<z88test::HostileName> {};

// On a terminal a name is shown as z88batch list shows it there, so that
// none can move the cursor, rub out a prefix or send the terminal a command;
// the figures stand in their columns after the escaped text.
TEST_P(CatalogShowsNames, EscapedOnATerminal) {
  const z88test::HostileName& h = GetParam();
  Session z88ie;
  z88test::write_file(z88ie.path("batch.z88"), batch_with(h.name));
  const std::string expected = kHeading + entries_with(h.shown, h.columns);
  EXPECT_EQ(catalog(z88ie, "batch.z88", expected), expected);
}

// To a pipe, for a script, the listing holds the batch's own bytes.
TEST_P(CatalogShowsNames, AsTheyAreToAPipe) {
  const z88test::HostileName& h = GetParam();
  z88test::TempDirectory dir;
  z88test::write_file(dir.path("batch.z88"), batch_with(h.name));
  z88test::write_file(dir.path("keys"), "Hbatch.z88\n\n");
  int screen[2];
  ASSERT_EQ(pipe(screen), 0);
  z88test::SessionOptions options;
  options.directory = dir.directory();
  options.standard_input = dir.path("keys");
  options.standard_output = screen[1];
  std::string shown;
  {
    Session z88ie(options);
    close(screen[1]);
    // The keys end after the listing, which ends the program.
    EXPECT_EQ(z88ie.wait_exit(), 0);
  }
  char chunk[4096];
  for (ssize_t n; (n = read(screen[0], chunk, sizeof chunk)) > 0;)
    shown.append(chunk, static_cast<size_t>(n));
  close(screen[0]);
  const std::string expected =
      "\fFile name                                                       Chksm   Length\n" +
      entries_with(h.name, h.name.size());
  EXPECT_NE(shown.find(expected), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(Names, CatalogShowsNames, testing::ValuesIn(z88test::hostile_names()),
                         [](const testing::TestParamInfo<z88test::HostileName>& case_info) {
                           return case_info.param.title;
                         });

TEST(Catalog, CountsEveryEntryPast16Bits) {
  const std::string bytes = repeat(stream("^N^F^E"), 40000) + stream("^Z");
  std::string expected = kHeading + repeat(row("", "     0        0"), 40000);
  expected += "Total of    40000 files                                             0        0\n";
  Session z88ie;
  z88test::write_file(z88ie.path("batch.z88"), bytes);
  const std::string shown = catalog(z88ie, "batch.z88", expected);
  // Compared without gtest's diff, which would print megabytes.
  EXPECT_EQ(shown.size(), expected.size());
  EXPECT_TRUE(shown == expected) << "ends with: "
                                 << shown.substr(shown.size() > 200 ? shown.size() - 200 : 0);
}

}  // namespace
