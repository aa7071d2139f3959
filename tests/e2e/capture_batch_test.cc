#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "harness/bytes.h"
#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"
#include "harness/transfer_steps.h"

namespace {

using namespace std::string_literals;
using z88test::error_screen;
using z88test::expect_error_then_menu;
using z88test::kMainMenu;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;
using z88test::start_capture;
using z88test::stream;

// A Z88 batch of one file, as it comes over the line.
const std::string kOneFile = stream("^NNOTE^Fhello\r^E^Z");

struct CaptureCase {
  const char* name;
  std::string stream;    // up to and including the ESC Z that ends the capture
  bool damaged = false;  // breaks the stream's rules: error 105, the bytes still stored
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

std::string case_name(const testing::TestParamInfo<CaptureCase>& info) { return info.param.name; }

class CapturedBatch : public testing::TestWithParam<CaptureCase> {};

// What the Z88 sends after the batch must stay on the line: the next capture
// gets it, from its first byte on.
TEST_P(CapturedBatch, IsStoredExactlyAndWhatFollowsIsLeftForTheNextOperation) {
  const std::string following = stream("after^NX^Fy^E^Z");
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "first.bat"));
  z88ie.send_line(GetParam().stream + following);
  if (GetParam().damaged) {
    ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kBatchSaveDamaged));
  } else {
    ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  }
  EXPECT_EQ(read_file(z88ie.path("first.bat")), GetParam().stream);

  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "second.bat"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("second.bat")), following);
}

std::string every_byte_but_esc() {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != 0x1B && b != '^') all += static_cast<char>(b);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CapturedBatch,
    testing::Values(
        CaptureCase{"OneFile", kOneFile},
        CaptureCase{"StrayBytesBeforeTheFirstHeader", "\r\nZZ\0\xff~"s + kOneFile},
        CaptureCase{"TwoFiles", stream("^NA:DIR/ONE^Fone\r^E^NTWO^Ftwo^E^Z")},
        // The second ESC is the partner of the first; Z is then a plain byte.
        CaptureCase{"EscEscZDoesNotEndIt", stream("^NA^Fa^^Zb^E^Z"), true},
        CaptureCase{"EscEscEscZEndsIt", stream("^NA^Fa^^^Z"), true},
        CaptureCase{"EscapedZDoesNotEndIt", stream("^NA^F^B5A^E^Z")},
        CaptureCase{"LowerCaseDigitsAreStoredAsTheyCame", stream("^NA^F^B5a^E^Z"), true},
        // A Z88 ends every file with ESC E, also before ESC Z: a
        // file without it is cut short.
        CaptureCase{"EscZRightAfterTheData", stream("^NA^Fdata^Z"), true},
        CaptureCase{"EscZRightAfterTheSecondFilesData", stream("^NA^Fa^E^NB^Fb^Z"), true},
        CaptureCase{"EscZAlone", stream("^Z")},
        CaptureCase{"EveryOtherByteValueRaw",
                    stream("^NBYTES^F") + every_byte_but_esc() + stream("^E^Z")},
        CaptureCase{"EscapeWithAnyPartnerIsStored", stream("^^^\xe9^\0^N^Z"s), true}),
    case_name);

class LineEndsBeforeEscZ : public testing::TestWithParam<CaptureCase> {};

TEST_P(LineEndsBeforeEscZ, KeepsExactlyWhatCameAndReports104) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "cut.bat"));
  z88ie.send_line(GetParam().stream);
  z88ie.close_line();
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kBatchSaveLineEnded,
                                                 "End of file from Z88 while saving batch"));
  EXPECT_EQ(read_file(z88ie.path("cut.bat")), GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(Streams, LineEndsBeforeEscZ,
                         testing::Values(CaptureCase{"InTheData", stream("^NA^Fpart")},
                                         CaptureCase{"RightAfterAnEsc", stream("^NA^Fp^")},
                                         CaptureCase{"BeforeAnyByte", ""}),
                         case_name);

TEST(BatchCapture, AFileThatCannotBeCreatedReports100AndLeavesTheLineUnread) {
  Session z88ie;
  z88ie.send_line(kOneFile);
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "F", "Batch Save File : "));
  z88ie.type("missing/b.bat\n");
  ASSERT_NO_FATAL_FAILURE(
      expect_error_then_menu(z88ie, kBatchSaveCannotOpen, "Unable to open batch save file"));
  EXPECT_FALSE(z88test::file_exists(z88ie.path("missing")));

  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "b.bat"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("b.bat")), kOneFile);
}

TEST(BatchCapture, ReplacesAnExistingFile) {
  Session z88ie;
  z88test::write_file(z88ie.path("b.bat"), std::string(5000, 'o'));
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "b.bat"));
  z88ie.send_line(kOneFile);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("b.bat")), kOneFile);
}

std::string repeat(const std::string& bytes, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += bytes;
  return all;
}

// A full disk midway leaves the Z88 sending the rest of its batch: the
// capture reads it to its ESC Z and drops it before it reports 101, so that
// the Z88 finishes its Send and the capture the user repeats gets the whole
// of the next batch, not the files after the one that filled the disk. The
// data are ESC ESC Z units, which end the batch if the rest is read from
// the middle of one; the name's length puts the failing write at each byte
// of a unit in turn.
class FullDiskDuringTheCapture : public testing::TestWithParam<size_t> {};

TEST_P(FullDiskDuringTheCapture, Reports101AfterTheBatchAndTheNextCaptureIsWhole) {
  SessionOptions options;
  options.file_size_limit = 1000;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "big.bat"));
  const std::string batch = stream("^N" + std::string(1 + GetParam(), 'B') + "^F") +
                            repeat(stream("^^Z"), 3000) + stream("^E^NLATER^Flater^E^Z");
  z88ie.send_line(batch);
  ASSERT_TRUE(z88ie.wait_line_drained());
  // The C library drops the buffer it could not write, so the close that
  // follows succeeds and no 102 comes after the 101.
  ASSERT_NO_FATAL_FAILURE(
      expect_error_then_menu(z88ie, kBatchSaveWriteFailed, "Error writing to batch save file"));
  const std::string output = z88ie.output();
  EXPECT_EQ(output.find("VARKEL"), output.rfind("VARKEL")) << "reported more than once";
  const std::string kept = read_file(z88ie.path("big.bat"));
  EXPECT_LE(kept.size(), 1000u);
  EXPECT_TRUE(batch.starts_with(kept));

  const std::string next = stream("^N:RAM.0/NOTE^Fnote^E^N:RAM.0/LATER^Flater^E^Z");
  z88ie.send_line(next);
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "new.bat"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path("new.bat")), next);
}

INSTANTIATE_TEST_SUITE_P(UnitEdges, FullDiskDuringTheCapture, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<size_t>& case_info) {
                           return "NameOf" + std::to_string(case_info.param + 1);
                         });

TEST(BatchCapture, AFullDiskFoundOnlyByTheCloseReports102) {
  SessionOptions options;
  options.file_size_limit = 10;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "small.bat"));
  z88ie.send_line(kOneFile);
  ASSERT_NO_FATAL_FAILURE(
      expect_error_then_menu(z88ie, kBatchSaveCloseFailed, "Error attempting to close batch file"));
  const std::string kept = read_file(z88ie.path("small.bat"));
  EXPECT_LE(kept.size(), 10u);
  EXPECT_TRUE(kOneFile.starts_with(kept));
}

// What a Z88 sends when its user stops a Send with Esc: the file's data end
// without ESC E, and the next Send's XON and ESC N follow; or the cut falls
// inside an escape. Such a capture is error 105 and never takes the place of
// a good backup: it is kept beside it, or under the name when there is none.
struct DamagedStream {
  const char* name;
  std::string stream;
  std::string damage;  // where and what, as the details say it
};

const DamagedStream kDamagedStreams[] = {
    {"AbortedSend", stream("^N:RAM.0/A^Fab\x11^N:RAM.0/B^Fc^E^Z"),
     "in \":RAM.0/A\" at byte 15: the file is cut short by ESC N"},
    {"CutInsideAnEscape", stream("^N:RAM.0/A^Fab^B1^N:RAM.0/B^Fc^E^Z"),
     "in \":RAM.0/A\" at byte 14: ESC B followed by '1' and byte 0x1B, not two hex digits"},
    // A Z88 ends each file with ESC E, also the last one before ESC Z.
    {"CutByEscZ", stream("^N:RAM.0/A^Fabc^Z"),
     "in \":RAM.0/A\" at byte 15: the file is cut short by ESC Z, with no ESC E"},
};

class DamagedCapture : public testing::TestWithParam<std::tuple<DamagedStream, bool>> {};

TEST_P(DamagedCapture, Reports105AndKeepsAGoodBackupThenAGoodCaptureReplacesIt) {
  const auto& [damaged, over_a_backup] = GetParam();
  const std::string backup = stream("^N:RAM.0/OLD^Fold^E^Z");
  Session z88ie;
  if (over_a_backup) z88test::write_file(z88ie.path("full.z88"), backup);
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "full.z88"));
  z88ie.send_line(damaged.stream);
  ASSERT_TRUE(
      z88ie.wait_for_screen(error_screen(kBatchSaveDamaged, "Damaged batch received from Z88")))
      << z88ie.screen();
  const std::string kept_in = over_a_backup ? "full.z88.damaged" : "full.z88";
  EXPECT_TRUE(z88ie.wait_for_status(kept_in + ": " + damaged.damage))
      << testing::PrintToString(z88ie.status_lines());
  ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, "k"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  EXPECT_EQ(read_file(z88ie.path(kept_in)), damaged.stream);
  if (over_a_backup) {
    EXPECT_EQ(read_file(z88ie.path("full.z88")), backup);
  } else {
    EXPECT_FALSE(z88test::file_exists(z88ie.path("full.z88.damaged")));
  }

  const std::string good = stream("\x11^N:RAM.0/A^Fab^E\x11^N:RAM.0/B^Fc^E^Z");
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "full.z88"));
  z88ie.send_line(good);
  ASSERT_TRUE(z88ie.wait_for_status("captured 2 files"))
      << testing::PrintToString(z88ie.status_lines());
  EXPECT_EQ(read_file(z88ie.path("full.z88")), good);
  if (over_a_backup) {
    EXPECT_EQ(read_file(z88ie.path("full.z88.damaged")), damaged.stream);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedCapture, testing::Combine(testing::ValuesIn(kDamagedStreams), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<DamagedStream, bool>>& case_info) {
      return std::string(std::get<0>(case_info.param).name) +
             (std::get<1>(case_info.param) ? "OverABackup" : "OverNoFile");
    });

// What the Z88 sends when there is nothing to send: Send `//*` with no file
// to match, or End batch before any Send, gives XON XON ESC Z. Such a batch
// never takes the place of a backup: the old one stays, and error 106 says
// so. With nothing of the name it is stored as it came, and the status line
// says it holds no file.
struct EmptyBatch {
  const char* name;
  std::string stream;
};

const EmptyBatch kEmptyBatches[] = {
    {"EscZAlone", stream("^Z")},
    {"XonXonEscZ", stream("\x11\x11^Z")},
};

class EmptyCapture : public testing::TestWithParam<std::tuple<EmptyBatch, bool>> {};

TEST_P(EmptyCapture, NeverReplacesABackupAndSaysItHoldsNoFile) {
  const auto& [empty, over_a_backup] = GetParam();
  const std::string backup = stream("^N:RAM.0/OLD^Fold^E^Z");
  Session z88ie;
  if (over_a_backup) z88test::write_file(z88ie.path("BK.Z88"), backup);
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "BK.Z88"));
  z88ie.send_line(empty.stream);
  if (over_a_backup) {
    ASSERT_TRUE(z88ie.wait_for_screen(error_screen(kBatchSaveEmpty, "No files received from Z88")))
        << z88ie.screen();
    EXPECT_TRUE(z88ie.wait_for_status("BK.Z88: kept as it was: the batch held no file"))
        << testing::PrintToString(z88ie.status_lines());
    ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, "k"));
  }
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  if (!over_a_backup) {
    EXPECT_TRUE(z88ie.wait_for_status("Last transfer: captured an empty batch, " +
                                      std::to_string(empty.stream.size()) +
                                      " bytes, into BK.Z88: it holds no file"))
        << testing::PrintToString(z88ie.status_lines());
  }
  EXPECT_EQ(z88test::files_in(z88ie.directory()),
            (z88test::Files{{"BK.Z88", over_a_backup ? backup : empty.stream}}));
}

INSTANTIATE_TEST_SUITE_P(Streams, EmptyCapture,
                         testing::Combine(testing::ValuesIn(kEmptyBatches), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<EmptyBatch, bool>>& case_info) {
                           return std::string(std::get<0>(case_info.param).name) +
                                  (std::get<1>(case_info.param) ? "OverABackup" : "OverNoFile");
                         });

// When the name beside the backup cannot take the damaged capture (a folder
// or FIFO has it, or it is too long), the next free numbered one does; with
// none, the error says the capture is not kept and why, and the backup is
// neither called damaged nor named as the capture's place.
struct BlockedBeside {
  const char* name;
  std::string backup;                // the name typed
  std::vector<std::string> folders;  // made before the capture
  std::vector<std::string> fifos;    // likewise
  std::string kept_in;               // where the capture goes; empty: nowhere
  std::string not_kept;              // then the details' end
};

void PrintTo(const BlockedBeside& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> numbered_names(const std::string& first, int last) {
  std::vector<std::string> names = {first};
  for (int n = 1; n <= last; ++n) names.push_back(first + "." + std::to_string(n));
  return names;
}

const std::string kLongName(250, 'L');

const BlockedBeside kBlockedBesides[] = {
    {"AFolder", "full.z88", {"full.z88.damaged"}, {}, "full.z88.damaged.1", ""},
    {"AFifoThenAFolder",
     "full.z88",
     {"full.z88.damaged.1"},
     {"full.z88.damaged"},
     "full.z88.damaged.2",
     ""},
    {"EveryNameByFolders",
     "full.z88",
     numbered_names("full.z88.damaged", 9),
     {},
     "",
     "the capture is not kept: no name beside it was free (full.z88.damaged to "
     "full.z88.damaged.9: Is a directory); full.z88 stays as it was"},
    {"FoldersAndAFifo",
     "full.z88",
     numbered_names("full.z88.damaged", 8),
     {"full.z88.damaged.9"},
     "",
     "the capture is not kept: no name beside it was free (full.z88.damaged to "
     "full.z88.damaged.8: Is a directory; full.z88.damaged.9: not a regular file); full.z88 "
     "stays as it was"},
    {"ANameTooLong",
     kLongName,
     {},
     {},
     "",
     "the capture is not kept: no name beside it was free (" + kLongName + ".damaged to " +
         kLongName + ".damaged.9: File name too long); " + kLongName + " stays as it was"},
};

class DamagedCaptureBeside : public testing::TestWithParam<BlockedBeside> {};

TEST_P(DamagedCaptureBeside, GoesToTheNextFreeNameOrSaysItIsNotKept) {
  const BlockedBeside& c = GetParam();
  const DamagedStream& damaged = kDamagedStreams[0];
  const std::string backup = stream("^N:RAM.0/OLD^Fold^E^Z");
  SessionOptions options;
  options.console_columns = 1000;  // room for the whole of the details
  Session z88ie(options);
  z88test::write_file(z88ie.path(c.backup), backup);
  z88test::Files before = {{c.backup, backup}};
  for (const std::string& folder : c.folders) {
    ASSERT_TRUE(std::filesystem::create_directory(z88ie.path(folder)));
    before[folder] = "<not a file>";
  }
  for (const std::string& fifo : c.fifos) {
    ASSERT_EQ(mkfifo(z88ie.path(fifo).c_str(), 0600), 0);
    before[fifo] = "<not a file>";
  }
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, c.backup));
  z88ie.send_line(damaged.stream);
  ASSERT_TRUE(
      z88ie.wait_for_screen(error_screen(kBatchSaveDamaged, "Damaged batch received from Z88")))
      << z88ie.screen();
  const std::string details =
      c.kept_in.empty() ? damaged.damage + "; " + c.not_kept : c.kept_in + ": " + damaged.damage;
  EXPECT_TRUE(z88ie.wait_for_status(details)) << testing::PrintToString(z88ie.status_lines());
  ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, "k"));
  // One error only: no 102 about the backup, which was never touched.
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu)) << z88ie.screen();
  const std::string output = z88ie.output();
  EXPECT_EQ(output.find("VARKEL"), output.rfind("VARKEL")) << output;
  z88test::Files after = before;
  if (!c.kept_in.empty()) after[c.kept_in] = damaged.stream;
  EXPECT_EQ(z88test::files_in(z88ie.directory()), after);
}

INSTANTIATE_TEST_SUITE_P(Names, DamagedCaptureBeside, testing::ValuesIn(kBlockedBesides),
                         [](const testing::TestParamInfo<BlockedBeside>& case_info) {
                           return std::string(case_info.param.name);
                         });

// The progress line follows the batch as it comes, also while the Z88
// waits between two Sends: each file is counted whole once it has ended.
TEST(BatchCapture, ProgressCountsEachFileOnceItHasCome) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(start_capture(z88ie, "b.z88"));
  const std::string first = stream("\x11^N:RAM.0/A^Fhello^E");
  const std::string second = stream("\x11^N:RAM.0/B^F") + std::string(100, 'b') + stream("^E");
  z88ie.send_line(first);
  EXPECT_TRUE(z88ie.wait_for_status("Batch: file 1: :RAM.0/A; " + std::to_string(first.size()) +
                                    " bytes so far"))
      << testing::PrintToString(z88ie.status_lines());
  z88ie.send_line(second);
  EXPECT_TRUE(z88ie.wait_for_status("Batch: file 2: :RAM.0/B; " +
                                    std::to_string(first.size() + second.size()) + " bytes so far"))
      << testing::PrintToString(z88ie.status_lines());
  z88ie.send_line(stream("^Z"));
  EXPECT_TRUE(z88ie.wait_for_status("captured 2 files"))
      << testing::PrintToString(z88ie.status_lines());
}

}  // namespace
