#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "harness/session.h"
#include "link/serial_link.h"
#include "shell/clock.h"
#include "shell/console.h"
#include "shell/options.h"
#include "transfer/send_single_file.h"

namespace {

void no_pause(int) {}

// The option screen and a binary send run in this process: keys and the
// typed file name come from a pipe, the line is a raw pseudo-terminal.
class OptionReachesSender : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "z88ie-send-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    ASSERT_EQ(openpty(&z88_, &line_, nullptr, nullptr, nullptr), 0);
    termios raw;
    tcgetattr(line_, &raw);
    cfmakeraw(&raw);
    tcsetattr(line_, TCSANOW, &raw);
    fcntl(z88_, F_SETFL, fcntl(z88_, F_GETFL) | O_NONBLOCK);
    link_use_descriptor(line_);
    previous_pause_ = set_pause_function(no_pause);
    ASSERT_EQ(pipe(keyboard_), 0);
    console_use_input(keyboard_[0]);
    saved_seven_bit_link_ = seven_bit_link;
  }
  void TearDown() override {
    seven_bit_link = saved_seven_bit_link_;
    console_use_input(STDIN_FILENO);
    set_pause_function(previous_pause_);
    link_use_descriptor(kLineDescriptor);
    for (int fd : {z88_, line_, keyboard_[0], keyboard_[1]}) close(fd);
    std::filesystem::remove_all(directory_);
  }
  void type(const std::string& keys) {
    ASSERT_EQ(write(keyboard_[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // What the Z88 has received so far.
  std::string line_received() {
    std::string bytes;
    char chunk[4096];
    pollfd entry = {z88_, POLLIN, 0};
    while (poll(&entry, 1, 200) > 0) {
      ssize_t n = read(z88_, chunk, sizeof chunk);
      if (n <= 0) break;
      bytes.append(chunk, n);
    }
    return bytes;
  }

  std::string directory_;
  int z88_ = -1;
  int line_ = -1;
  int keyboard_[2] = {-1, -1};
  PauseFunction previous_pause_ = nullptr;
  int saved_seven_bit_link_ = 1;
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
  const std::string file = directory_ + "/E9.BIN";
  z88test::write_file(file, "\xe9");
  type(GetParam().keys);
  type(file + "\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(options_menu(), 0);
  std::string shown = testing::internal::GetCapturedStdout();
  // The last screen shown before Q has the star on the chosen line.
  shown = shown.substr(shown.rfind('\f'));
  EXPECT_NE(shown.find(GetParam().star_line), std::string::npos) << shown;

  testing::internal::CaptureStdout();
  EXPECT_EQ(send_single_file(1), 0);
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
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

}  // namespace
