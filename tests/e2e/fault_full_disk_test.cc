// The disk filling up, as a file size limit (`ulimit -f`) makes it, at
// several sizes, for every operation that writes a file: the failure is
// reported once the Z88 has sent all it was sending, the menu comes back, the
// file holds a true beginning of what it should have held, and the next
// operation of the same kind starts at what the Z88 sends next. SIGXFSZ is
// left at its default, which would kill the program at the first write past
// the limit: the program ignores it itself.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "harness/session.h"
#include "harness/transfer_steps.h"

namespace {

using z88test::esc;
using z88test::read_file;
using z88test::Session;
using z88test::SessionOptions;

// Data long enough to need several of the C library's buffers, with line
// ends and bytes that go escaped.
std::string long_data() {
  std::string data;
  for (int i = 0; data.size() < 20000; ++i) {
    data += "line " + std::to_string(i) + "\r";
    data += static_cast<char>(i & 0xFF);
  }
  return data;
}

struct WritingOperation {
  const char* name;
  char key;                  // A or C: a receive; E: a print capture; F: a batch capture
  std::string line;          // what the Z88 sends
  std::string file;          // the file it writes
  std::string content;       // what the file holds when nothing fails
  int code;                  // the error a failed write gives
  std::string next_line;     // what the Z88 sends for the next operation
  std::string next_content;  // what the file then holds
};

void PrintTo(const WritingOperation& op, std::ostream* out) { *out << op.name; }

const WritingOperation kOperations[] = {
    {"TextReceive", 'A', z88test::z88_file(":RAM.0/T.TXT", long_data()), "T.TXT",
     z88test::text_receive_form(long_data()), kOutputWriteFailed,
     z88test::z88_file(":RAM.0/T.TXT", "next\r"), "next\r\n"},
    {"BinaryReceive", 'C', z88test::z88_file(":RAM.0/B.BIN", long_data()), "B.BIN", long_data(),
     kOutputWriteFailed, z88test::z88_file(":RAM.0/B.BIN", "next"), "next"},
    {"BatchCapture", 'F', z88test::z88_file(":RAM.0/B.BIN", long_data()) + esc("Z"), "full.bat",
     z88test::z88_file(":RAM.0/B.BIN", long_data()) + esc("Z"), kBatchSaveWriteFailed,
     z88test::z88_file("N", "n") + esc("Z"), z88test::z88_file("N", "n") + esc("Z")},
    {"PrintCapture", 'E', z88test::z88_data(long_data()) + esc("\x1b"), "z88print.prn",
     z88test::z88_data(long_data()), kPrintWriteFailed, "next" + esc("\x1b"), "next"},
};

class DiskFills : public testing::TestWithParam<std::tuple<WritingOperation, long>> {};

TEST_P(DiskFills, IsReportedAtTheEndAndTheNextOperationStartsClean) {
  const auto& [op, limit] = GetParam();
  ASSERT_LT(static_cast<size_t>(limit), op.content.size());
  SessionOptions options;
  options.file_size_limit = limit;
  Session z88ie(options);
  ASSERT_NO_FATAL_FAILURE(start_writing_operation(z88ie, op.key, op.file));
  // Taken whole, past the failed write: the Z88 is never left waiting.
  z88ie.send_line(op.line);
  ASSERT_TRUE(z88ie.wait_line_drained());
  ASSERT_NO_FATAL_FAILURE(expect_error_then_menu(z88ie, op.code));
  EXPECT_EQ(read_file(z88ie.path(op.file)), op.content.substr(0, static_cast<size_t>(limit)));
  const std::string output = z88ie.output();
  EXPECT_EQ(output.find("VARKEL"), output.rfind("VARKEL")) << "reported more than once";
  // What the Z88 sends next is what the next operation gets, from its start,
  // where the limit leaves room for it.
  if (static_cast<size_t>(limit) >= op.next_content.size()) {
    z88ie.send_line(op.next_line);
    ASSERT_NO_FATAL_FAILURE(start_writing_operation(z88ie, op.key, op.file));
    ASSERT_TRUE(z88ie.wait_for_screen(z88test::kMainMenu)) << z88ie.screen();
    EXPECT_EQ(read_file(z88ie.path(op.file)), op.next_content);
  }
  EXPECT_EQ(z88ie.wait_exit(0), -1) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DiskFills,
                         testing::Combine(testing::ValuesIn(kOperations),
                                          testing::Values(0L, 1L, 100L, 4095L, 4096L, 4097L,
                                                          12000L)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  std::to_string(std::get<1>(case_info.param));
                         });

}  // namespace
