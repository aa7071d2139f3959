// z88batch diff: what two batch files hold, compared by name and by the
// data a restore stores, for "what changed since the last backup" and "did
// the restore work"; its exit status says which, or that it could not tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/bytes.h"
#include "harness/command.h"
#include "harness/linux_only.h"
#include "harness/session.h"
#include "harness/temp_directory.h"

namespace {

using z88test::run_command;
using z88test::stream;
using z88test::write_file;

struct Pair {
  const char* title;
  std::string old_batch;  // stream() text
  std::string new_batch;
  std::string out;  // what diff prints
  int status;
};

void PrintTo(const Pair& p, std::ostream* os) { *os << p.title; }

class Z88BatchDiff : public testing::TestWithParam<Pair> {};

TEST_P(Z88BatchDiff, NamesWhatDiffersAndSaysWhetherAnything) {
  const Pair& p = GetParam();
  z88test::TempDirectory dir;
  write_file(dir.path("old.z88"), stream(p.old_batch));
  write_file(dir.path("new.z88"), stream(p.new_batch));
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"diff", "old.z88", "new.z88"}, {.directory = dir.directory()});
  EXPECT_EQ(result.status, p.status) << result.err;
  EXPECT_EQ(result.out, p.out);
  EXPECT_EQ(result.err, "");
}

const std::string kTwo = "^N:RAM.0/A.TXT^Fab^E^N:RAM.0/B.TXT^Fx^E";

INSTANTIATE_TEST_SUITE_P(
    Batches, Z88BatchDiff,
    testing::Values(
        Pair{"Same", kTwo + "^Z", kTwo + "^Z", "", 0},
        Pair{"OneAdded", kTwo + "^Z", kTwo + "^N:RAM.0/NEW.TXT^Fn^E^Z", "+ :RAM.0/NEW.TXT\n", 1},
        Pair{"OneRemoved", kTwo + "^N:RAM.0/OLD.TXT^Fo^E^Z", kTwo + "^Z", "- :RAM.0/OLD.TXT\n", 1},
        Pair{"OneChangedInLength", kTwo + "^Z", "^N:RAM.0/A.TXT^Fabc^E^N:RAM.0/B.TXT^Fx^E^Z",
             "M :RAM.0/A.TXT\n", 1},
        // Same length and same checksum: only the order of the bytes tells.
        Pair{"TwoBytesSwapped", kTwo + "^Z", "^N:RAM.0/A.TXT^Fba^E^N:RAM.0/B.TXT^Fx^E^Z",
             "M :RAM.0/A.TXT\n", 1},
        Pair{"OneByteLosingBitSeven", "^NBIN^Fab^BC1^E^Z", "^NBIN^Fab^B41^E^Z", "M BIN\n", 1},
        Pair{"AnEmptyFileAgainstOneOfData", "^NE^F^E^Z", "^NE^Fx^E^Z", "M E\n", 1},
        // The data a restore stores count, not the bytes that carry them.
        Pair{"SameDataEscapedOrPlain", "^NA^Fab\t\r^E^Z", "^NA^Fa^B62^B09^B0D^E^Z", "", 0},
        Pair{"SameFilesInAnotherOrder", kTwo + "^N:RAM.0/C^Fc^E^Z",
             "^N:RAM.0/C^Fc^E^N:RAM.0/B.TXT^Fx^E^N:RAM.0/A.TXT^Fab^E^Z", "", 0},
        // As on the Z88, a name's later file is stored over its earlier one.
        Pair{"TheLaterOfANameTwiceCounts", "^NA^Fnew^E^Z", "^NA^Fold^E^NB^Fb^E^NA^Fnew^E^Z",
             "+ B\n", 1},
        Pair{"TheEarlierOfANameTwiceIsGone", "^NA^Fold^E^Z", "^NA^Fold^E^NA^Fnew^E^Z", "M A\n", 1},
        Pair{"EmptyBatches", "^Z", "^Z", "", 0},
        Pair{"EverythingAddedToAnEmptyBatch", "^Z", kTwo + "^Z", "+ :RAM.0/A.TXT\n+ :RAM.0/B.TXT\n",
             1},
        Pair{"EverythingRemoved", kTwo + "^Z", "^Z", "- :RAM.0/A.TXT\n- :RAM.0/B.TXT\n", 1},
        // One line per name, in the names' byte order, whichever batch has it.
        Pair{"LinesInTheOrderOfTheNames", "^NC^Fc^E^NA^Fa^E^Na^Fx^E^Z",
             "^NB^Fb^E^NA^Fchanged^E^Na^Fx^E^Z", "M A\n+ B\n- C\n", 1},
        // Names are compared as they stand: a Z88's backup names the device.
        Pair{"ANameWithoutTheDeviceIsAnotherName", "^NNOTE.TXT^Fn^E^Z", "^N:RAM.0/NOTE.TXT^Fn^E^Z",
             "+ :RAM.0/NOTE.TXT\n- NOTE.TXT\n", 1},
        Pair{"NamesDifferingInCaseDiffer", "^NNOTE.TXT^Fn^E^Z", "^Nnote.txt^Fn^E^Z",
             "- NOTE.TXT\n+ note.txt\n", 1},
        // Stray bytes before an entry, between entries and after the
        // batch's end count for nothing.
        Pair{"StrayBytesCountForNothing", kTwo + "^Z", "junk\r\n" + kTwo + "\x11\x13junk^Z\x11\f",
             "", 0}),
    [](const testing::TestParamInfo<Pair>& case_info) { return case_info.param.title; });

// A batch that cannot be read through is trouble, not a difference: what
// lies beyond the fault is not known, so nothing is printed as the answer.
struct Trouble {
  const char* title;
  std::string old_batch;  // stream() text; empty: no such file
  std::string new_batch;
  std::string err;
};

void PrintTo(const Trouble& t, std::ostream* os) { *os << t.title; }

class Z88BatchDiffTrouble : public testing::TestWithParam<Trouble> {};

TEST_P(Z88BatchDiffTrouble, IsStatusTwoWithTheReasonAndNoAnswer) {
  const Trouble& t = GetParam();
  z88test::TempDirectory dir;
  if (!t.old_batch.empty()) write_file(dir.path("old.z88"), stream(t.old_batch));
  if (!t.new_batch.empty()) write_file(dir.path("new.z88"), stream(t.new_batch));
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"diff", "old.z88", "new.z88"}, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, t.err);
}

const std::string kNoOld =
    "z88batch: old.z88: error 103: Error opening batch file (No such file or directory)\n";
const std::string kError200 = "error 200: Unable to process batch file - bad file structure\n";

// The strict reading's error 200 for the damage `where`.
std::string damage(const std::string& batch, const std::string& where) {
  return "z88batch: " + batch + ": error 200: Unable to process batch file - bad file structure (" +
         where + ")\n";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Z88BatchDiffTrouble,
    testing::Values(
        Trouble{"OldMissing", "", "^NA^Fa^E^Z", kNoOld},
        Trouble{"NewMissing", "^NA^Fa^E^Z", "",
                "z88batch: new.z88: error 103: Error opening batch file (No such file or "
                "directory)\n"},
        // Both are read, so one run names every fault.
        Trouble{"OldMissingAndNewCutShort", "", "^NA^Fa^E^NB^Fb",
                kNoOld + "z88batch: new.z88: " + kError200},
        Trouble{"NewEndsBeforeItsEndOfBatch", "^NA^Fa^E^Z", "^NA^Fa^E",
                "z88batch: new.z88: " + kError200},
        Trouble{"BadEscapeInData", "^NA^Fab^Qc^E^Z", "^NA^Fabc^E^Z",
                damage("old.z88",
                       "in \"A\" at byte 7: ESC followed by 'Q' in the data, not B, E "
                       "or Z")},
        // ESC B with digits the Z88 never writes: what the byte is, is not known.
        Trouble{"MalformedEscapedByte", "^NA^Fa^E^Z", "^NA^Fa^Bzz^E^Z",
                damage("new.z88",
                       "in \"A\" at byte 6: ESC B followed by 'z' and 'z', not two hex "
                       "digits")},
        Trouble{"AnotherEntrysMalformedEscapedByte", "^NA^Fa^E^Z", "^NA^Fa^Bzz^E^NB^F^B4G^E^Z",
                damage("new.z88",
                       "in \"A\" at byte 6: ESC B followed by 'z' and 'z', not two hex "
                       "digits") +
                    "z88batch: new.z88: entry \"B\": bad escape at byte 17, what its data hold "
                    "is not known\n"},
        Trouble{"EscBCutOffByEscE", "^NA^Fa^E^Z", "^NA^Fy^B^E^Z",
                damage("new.z88",
                       "in \"A\" at byte 6: ESC B followed by byte 0x1B and 'E', not "
                       "two hex digits")},
        // Sequences the walk passes over between files are damage all the same.
        Trouble{"AnEscapeBetweenFiles", "^NA^Fa^E^Z", "^NA^Fa^E^X^Z",
                damage("new.z88",
                       "after \"A\" at byte 8: ESC followed by 'X' between files, not "
                       "N or Z")},
        // A Z88 ends each file with ESC E, the last one before ESC Z too.
        Trouble{"AFileCutShortByEscZ", "^NA^Fa^E^Z", "^NA^Fabc^Z",
                damage("new.z88",
                       "in \"A\" at byte 8: the file is cut short by ESC Z, with no "
                       "ESC E")},
        // ESC Z ends the batch for key G: a file after it would be lost.
        Trouble{"AFileAfterTheEnd", "^NA^Fa^E^NB^Fb^E^Z", "^NA^Fa^E^Z^NB^Fb^E^Z",
                damage("new.z88",
                       "after \"A\" at byte 10: an ESC after the batch's end, its "
                       "ESC Z at byte 8: what follows is read by no one")},
        // The file after the one cut by ESC Z is read as the walk reads it,
        // and its malformed escape is no byte of a file either.
        Trouble{"TheFileAfterOneCutByEscZ", "^NA^Fx^Z^NB^Fy^Bzz^E^Z", "^NA^Fx^E^NB^Fy^E^Z",
                damage("old.z88",
                       "in \"A\" at byte 6: the file is cut short by ESC Z, with no "
                       "ESC E") +
                    "z88batch: old.z88: entry \"B\": bad escape at byte 14, what its data hold "
                    "is not known\n"},
        Trouble{"NameNotFollowedByItsData", "^NA^Fa^E^Z", "^NA^Ea^E^Z",
                "z88batch: new.z88: error 201: Bad file name terminator in batch file\n"}),
    [](const testing::TestParamInfo<Trouble>& case_info) { return case_info.param.title; });

TEST(Z88BatchDiffTrouble, AFolderForABatchIsRefusedBeforeAnythingIsRead) {
  z88test::TempDirectory dir;
  write_file(dir.path("new.z88"), stream("^Z"));
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"diff", ".", "new.z88"}, {.directory = dir.directory()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "z88batch: .: error 103: Error opening batch file (Is a directory)\n");
}

TEST(Z88BatchDiffTrouble, AnAnswerThatCannotBeWrittenIsTrouble) {
  Z88_NEEDS_LINUX("/dev/full");
  z88test::TempDirectory dir;
  write_file(dir.path("old.z88"), stream("^Z"));
  write_file(dir.path("new.z88"), stream("^NA^Fa^E^Z"));
  const auto result =
      run_command(Z88BATCH_PROGRAM, {"diff", "old.z88", "new.z88"},
                  {.directory = dir.directory(), .output_file = z88test::full_device()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "z88batch: standard output: No space left on device\n");
}

// Standard output closed is no better a place for the answer than a full
// one; with nothing to say, the status alone answers, and is the answer.
TEST(Z88BatchDiffTrouble, AnAnswerForAClosedStandardOutputIsTrouble) {
  z88test::TempDirectory dir;
  write_file(dir.path("old.z88"), stream("^Z"));
  write_file(dir.path("new.z88"), stream("^NA^Fa^E^Z"));
  const auto closed = [&](const char* old_batch, const char* new_batch) {
    return run_command(
        "/bin/sh",
        {"-c", "exec \"$0\" diff \"$1\" \"$2\" >&-", Z88BATCH_PROGRAM, old_batch, new_batch},
        {.directory = dir.directory()});
  };
  const auto differing = closed("old.z88", "new.z88");
  EXPECT_EQ(differing.status, 2);
  EXPECT_EQ(differing.err, "z88batch: standard output: Bad file descriptor\n");
  const auto same = closed("new.z88", "new.z88");
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.err, "");
}

}  // namespace
