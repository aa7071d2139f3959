#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "harness/in_process.h"
#include "harness/session.h"
#include "harness/temp_directory.h"
#include "shell/options.h"
#include "transfer/send_single_file.h"

namespace {

void no_pause(int) {}

// The option screen and a binary send run in this process: keys and the
// typed file name come from a pipe, the line is a raw pseudo-terminal.
class OptionReachesSender : public testing::Test {
 protected:
  OptionReachesSender() : settings_(no_pause) {
    fcntl(line_.z88(), F_SETFL, fcntl(line_.z88(), F_GETFL) | O_NONBLOCK);
  }
  // What the Z88 has received so far.
  std::string line_received() {
    std::string bytes;
    char chunk[4096];
    pollfd entry = {line_.z88(), POLLIN, 0};
    while (poll(&entry, 1, 200) > 0) {
      ssize_t n = read(line_.z88(), chunk, sizeof chunk);
      if (n <= 0) break;
      bytes.append(chunk, static_cast<size_t>(n));
    }
    return bytes;
  }

  z88test::TempDirectory directory_;
  z88test::InProcessLine line_{z88test::InProcessLine::Kind::kRawTerminal};
  z88test::InProcessSettings settings_;
  z88test::PipeKeyboard keyboard_;
};

struct OptionCase {
  const char* name;
  const char* keys;  // on the option screen
  const char* star_line;
  std::string sent_byte;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class SendAfterOptions : public OptionReachesSender,
                         public testing::WithParamInterface<OptionCase> {};

TEST_P(SendAfterOptions, BinaryByteAbove0x7FIsEscapedOnlyOnSevenBits) {
  const std::string file = directory_.path("E9.BIN");
  z88test::write_file(file, "\xe9");
  keyboard_.type(GetParam().keys);
  keyboard_.type(file + "\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(options_menu(settings_.transfer), 0);
  std::string shown = testing::internal::GetCapturedStdout();
  // The last screen shown before Q has the star on the chosen line.
  shown = shown.substr(shown.rfind('\f'));
  EXPECT_NE(shown.find(GetParam().star_line), std::string::npos) << shown;

  testing::internal::CaptureStdout();
  EXPECT_TRUE(send_single_file(settings_.transfer, kBinaryMode).done());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(line_received(), "\x1bN" + file +
                                 "\x1b"
                                 "F" +
                                 GetParam().sent_byte + "\x1bZ");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendAfterOptions,
    testing::Values(OptionCase{"EightBits", "BQ", "B) 8 Bit transfers *\n", "\xe9"},
                    OptionCase{"EightBitsLowerCase", "bq", "B) 8 Bit transfers *\n", "\xe9"},
                    OptionCase{"BackToSevenBits", "BaQ", "A) 7 Bit transfers *\n",
                               "\x1b"
                               "BE9"},
                    OptionCase{"SevenBits", "Aq", "A) 7 Bit transfers *\n",
                               "\x1b"
                               "BE9"}),
    [](const testing::TestParamInfo<OptionCase>& case_info) { return case_info.param.name; });

}  // namespace
