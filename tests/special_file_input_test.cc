// Only a regular file is taken where a file to read is asked for. A
// directory opens on this system but reads as nothing; a FIFO holds the open
// until a writer comes, a device such as /dev/zero never ends, and a socket
// cannot be opened at all. Each must be refused at once, like a file that is
// not there, never sent or listed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <tuple>

#include "harness/menu_steps.h"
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
// for it. The socket's descriptor goes to `socket_fd`.
std::string make_name(const z88test::Session& z88ie, Kind kind, int* socket_fd) {
  const std::string path = z88ie.path("special");
  switch (kind) {
    case Kind::kDirectory:
      EXPECT_EQ(mkdir(path.c_str(), 0755), 0);
      return "special";
    case Kind::kFifo:
      EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
      return "special";
    case Kind::kDevice:
      return "/dev/zero";
    case Kind::kSocket:
      break;
  }
  *socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  EXPECT_EQ(bind(*socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(listen(*socket_fd, 1), 0);
  return "special";
}

class NotARegularFileTyped : public testing::TestWithParam<std::tuple<ReadingOperation, Kind>> {};

TEST_P(NotARegularFileTyped, IsRefusedAtOnceAndNothingIsSent) {
  const auto& [op, kind] = GetParam();
  z88test::Session z88ie;
  int socket_fd = -1;
  const std::string name = make_name(z88ie, kind, &socket_fd);
  ASSERT_NO_FATAL_FAILURE(z88test::choose_from_menu(z88ie, op.key, op.prompt));
  z88ie.type(name + "\n");
  ASSERT_NO_FATAL_FAILURE(z88test::expect_error_then_menu(z88ie, op.code, op.message));
  EXPECT_EQ(z88ie.line_received(), "");
  if (socket_fd >= 0) close(socket_fd);
}

INSTANTIATE_TEST_SUITE_P(Operations, NotARegularFileTyped,
                         testing::Combine(testing::ValuesIn(kOperations),
                                          testing::Values(Kind::kDirectory, Kind::kFifo,
                                                          Kind::kDevice, Kind::kSocket)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  name_of(std::get<1>(info.param));
                         });

}  // namespace
