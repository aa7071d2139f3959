// Only a regular file is taken where a file to read is asked for. A
// directory opens on this system but reads as nothing; a FIFO holds the open
// until a writer comes, a device such as /dev/zero never ends, and a socket
// cannot be opened at all. Each must be refused at once, like a file that is
// not there, never sent or listed.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "harness/menu_steps.h"
#include "harness/not_a_file.h"
#include "harness/session.h"

namespace {

struct ReadingOperation {
  const char* name;
  const char* key;
  const char* prompt;
  int code;
  const char* message;
};

void PrintTo(const ReadingOperation& op, std::ostream* out) { *out << op.name; }

const ReadingOperation kOperations[] = {
    {"TextSend", "B", "\nHost -> Z88 text file transfer\n\nHost file to transfer : ",
     kInputCannotOpen, "Error opening input file"},
    {"BinarySend", "D", "\nHost -> Z88 binary file transfer\n\nHost file to transfer : ",
     kInputCannotOpen, "Error opening input file"},
    {"BatchSend", "G", "Batch File to send: ", kBatchSendCannotOpen,
     "Unable to open batch file for input"},
    {"Catalog", "H", "Batch File to Catalog : ", kBatchFileCannotOpen, "Error opening batch file"},
};

enum class Kind { kDirectory, kFifo, kDevice, kSocket };

const char* name_of(Kind kind) {
  switch (kind) {
    case Kind::kDirectory:
      return "Directory";
    case Kind::kFifo:
      return "Fifo";
    case Kind::kDevice:
      return "DevZero";
    case Kind::kSocket:
      break;
  }
  return "Socket";
}

void PrintTo(Kind kind, std::ostream* out) { *out << name_of(kind); }

// Makes a name of `kind` in the program's directory and gives what to type
// for it.
std::string make_name(const z88test::Session& z88ie, Kind kind) {
  switch (kind) {
    case Kind::kDirectory:
      z88test::make_not_a_file(z88test::NotAFile::kDirectory, z88ie.path("special"));
      break;
    case Kind::kFifo:
      z88test::make_not_a_file(z88test::NotAFile::kFifo, z88ie.path("special"));
      break;
    case Kind::kSocket:
      z88test::make_not_a_file(z88test::NotAFile::kSocket, z88ie.path("special"));
      break;
    case Kind::kDevice:
      return "/dev/zero";
  }
  return "special";
}

class NotARegularFileTyped : public testing::TestWithParam<std::tuple<ReadingOperation, Kind>> {};

TEST_P(NotARegularFileTyped, IsRefusedAtOnceAndNothingIsSent) {
  const auto& [op, kind] = GetParam();
  z88test::Session z88ie;
  const std::string name = make_name(z88ie, kind);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, op.key, op.prompt));
  z88ie.type(name + "\n");
  ASSERT_NO_FATAL_FAILURE(z88test::expect_error_then_menu(z88ie, op.code, op.message));
  EXPECT_EQ(z88ie.line_received(), "");
}

INSTANTIATE_TEST_SUITE_P(Operations, NotARegularFileTyped,
                         testing::Combine(testing::ValuesIn(kOperations),
                                          testing::Values(Kind::kDirectory, Kind::kFifo,
                                                          Kind::kDevice, Kind::kSocket)),
                         [](const auto& case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_" +
                                  name_of(std::get<1>(case_info.param));
                         });

}  // namespace
