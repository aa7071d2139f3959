// What a file-name prompt refuses at once with its operation's "cannot open"
// or "cannot create" error: a name longer than the 255 bytes it keeps (cut
// short, it would name another file), and for the captures a name that is
// no regular file (opening a FIFO would wait for a partner).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "harness/menu_steps.h"
#include "harness/not_a_file.h"
#include "harness/session.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::Files;
using z88test::files_in;
using z88test::Session;

// One prompt and how it must fail: the menu key that opens it, the text that shows it is waiting
// for a name, and the error code for a file that cannot be opened. The name field becomes part of
// the test's name, so it must be unique in the table and hold no spaces or punctuation.
struct Prompt {
  const char* name;
  const char* key;
  const char* screen;
  int code;
};

void PrintTo(const Prompt& prompt, std::ostream* out) { *out << prompt.name; }

const Prompt kPrompts[] = {
    {"TextSend", "B",
     "\nHost -> Z88 text file transfer\n\nHost file to transfer : ", kInputCannotOpen},
    {"BinarySend", "D",
     "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ", kInputCannotOpen},
    {"BatchCapture", "F", "Batch Save File : ", kBatchSaveCannotOpen},
    {"BatchSend", "G", "Batch File to send: ", kBatchSendCannotOpen},
    {"Catalog", "H", "Batch File to Catalog : ", kBatchFileCannotOpen},
};

class TooLongName : public testing::TestWithParam<Prompt> {};

// The typed name is 259 bytes: the 255 of a file that exists, plus ".bat". A prompt that cut it
// would open that file, which holds a complete batch, and this would show: a send would put bytes
// on the line, a capture would change the file, and the catalog would list it instead of giving
// its error.
TEST_P(TooLongName, IsRefusedNotCutToTheNameOfAnotherFile) {
  const Prompt& prompt = GetParam();
  Session z88ie;
  // The name the prompt would keep of the one typed, as long as a name can be.
  const std::string kept(255, 'a');
  const std::string batch = z88test::z88_file("ONE", "x") + z88test::esc("Z");
  z88test::write_file(z88ie.path(kept), batch);
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, prompt.key, prompt.screen));
  z88ie.type(kept + ".bat\n");
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, prompt.code));
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{kept, batch}}));
  EXPECT_EQ(z88ie.line_received(), "");
}

INSTANTIATE_TEST_SUITE_P(Prompts, TooLongName, testing::ValuesIn(kPrompts),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The limit itself is allowed. The ESC Z that closes the data ends the capture while the line is
// still open, and it is stored too: the file must equal what was sent, byte for byte.
TEST(BatchCapturePrompt, TakesANameOfExactly255Bytes) {
  Session z88ie;
  const std::string name(255, 'b');
  ASSERT_NO_FATAL_FAILURE(z88test::start_capture(z88ie, name));
  const std::string batch = z88test::z88_file("ONE", "x") + z88test::esc("Z");
  z88ie.send_line(batch);
  ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.screen();
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{name, batch}}));
}

using z88test::NotAFile;

struct NotAFileCase {
  const char* name;
  NotAFile kind;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.name; }

const NotAFileCase kNotFiles[] = {
    {"Fifo", NotAFile::kFifo}, {"Socket", NotAFile::kSocket}, {"Directory", NotAFile::kDirectory}};

// symlink_status looks at the entry itself and does not follow a link. A path that has gone gives
// file_type::not_found rather than an exception, so a removed entry fails the comparison too.
std::filesystem::file_type type_of(const std::string& path) {
  return std::filesystem::symlink_status(path).type();
}

class CaptureIntoNotAFile : public testing::TestWithParam<NotAFileCase> {};

TEST_P(CaptureIntoNotAFile, BatchCaptureRefusesItWith100AtOnce) {
  Session z88ie;
  // Short, as a socket's path must be.
  const std::string path = z88ie.path("s");
  ASSERT_NO_FATAL_FAILURE(z88test::make_not_a_file(GetParam().kind, path));
  // Taken before the name is typed, so that an entry deleted and made anew as a regular file is
  // noticed afterwards.
  const auto type = type_of(path);
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "F", "Batch Save File : "));
  z88ie.type("s\n");
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kBatchSaveCannotOpen));
  EXPECT_EQ(type_of(path), type);
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"s", "<not a file>"}}));
}

// Key E asks for no name: the print goes to z88print.prn in the session's directory, so the
// obstacle has to be there before the key is pressed.
TEST_P(CaptureIntoNotAFile, PrintCaptureRefusesItWith600AtOnce) {
  Session z88ie;
  const std::string path = z88ie.path("z88print.prn");
  ASSERT_NO_FATAL_FAILURE(z88test::make_not_a_file(GetParam().kind, path));
  const auto type = type_of(path);
  ASSERT_NO_FATAL_FAILURE(z88test::press_key(z88ie, "E"));
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kPrintCannotOpen));
  EXPECT_EQ(type_of(path), type);
  EXPECT_EQ(files_in(z88ie.directory()), (Files{{"z88print.prn", "<not a file>"}}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CaptureIntoNotAFile, testing::ValuesIn(kNotFiles),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Opening and writing /dev/null normally succeeds, so the refusal has to come from the file's type
// and not from a failed open. The last check sees that the device node was not replaced by a
// regular file.
TEST(BatchCapturePrompt, ADeviceIsRefusedWith100AndLeftAlone) {
  Session z88ie;
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, "F", "Batch Save File : "));
  z88ie.type("/dev/null\n");
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, kBatchSaveCannotOpen));
  EXPECT_EQ(type_of("/dev/null"), std::filesystem::file_type::character);
}

}  // namespace
