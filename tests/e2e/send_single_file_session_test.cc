/*
 * Drives the running program through its menu to send one file to the Z88, then compares the
 * screen output and the bytes on the line with what is expected. The tests wait for the main menu,
 * press a mode key, wait for the file name prompt and type a name, so input is given only once the
 * screen before it has shown. One case type feeds both parameterised suites. Between them the
 * tests take a send to its end, name a missing file, hang up the line midway and type a second
 * name ahead.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "harness/linux_only.h"
#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"

namespace {

using z88test::error_screen;
using z88test::kClear;
using z88test::kMainMenu;
using z88test::press_key;
using z88test::Session;

// A send waits 10 seconds before its first byte; give it time beyond that.
constexpr int kSendWait = 25000;

// The data goes in unchanged, so callers pass it already converted and escaped. ESC is written in
// octal, which stops after three digits; a hex escape would swallow the F that follows.
std::string framed(const std::string& name, const std::string& data) {
  return "\033N" + name + "\033F" + data + "\033Z";
}

// `echo` is what the prompt line shows of the typed name: empty while the prompt waits, the name
// and a newline once it is entered.
std::string prompt_screen(const char* kind, const std::string& echo) {
  return std::string("\nHost -> Z88 ") + kind + " file transfer\n\nHost file to transfer : " + echo;
}

// Whether the program holds `file` open.
bool holds_open(const Session& z88ie, const std::string& file) {
  const std::string fds = z88test::proc_path(z88ie.pid(), "fd");
  // The links under fd lead to resolved paths, so the wanted path is resolved too. The file must
  // exist, or this throws.
  const std::filesystem::path wanted = std::filesystem::canonical(file);
  for (const auto& entry : std::filesystem::directory_iterator(fds)) {
    std::error_code ignored;
    // A descriptor may close between the listing and this read; the error code turns that into an
    // empty path, which matches nothing, instead of an exception.
    if (std::filesystem::read_symlink(entry.path(), ignored) == wanted) return true;
  }
  return false;
}

struct SessionCase {
  const char* name;
  const char* key;
  const char* kind;
  std::string file_name;
  std::string content;
  std::string data;  // between ESC F and ESC Z, on the 7-bit line the program starts with
};

// Keeps gtest from dumping the whole case, whose content can be 32 MiB, when a test fails.
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class SendThroughTheProgram : public testing::TestWithParam<SessionCase> {};

TEST_P(SendThroughTheProgram, SendsTheFileAfterTenSecondsAndShowsTheMenuAgain) {
  const SessionCase& c = GetParam();
  Session z88ie;
  z88test::write_file(z88ie.path(c.file_name), c.content);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  // Taken with the menu already shown, so the later comparison covers only what follows the key.
  const size_t before = z88ie.output().size();
  press_key(z88ie, c.key);
  ASSERT_TRUE(z88ie.wait_for_screen(prompt_screen(c.kind, "")));
  // Read before typing: a clock started afterwards could measure a full pause as slightly under 10
  // seconds.
  const auto typed = std::chrono::steady_clock::now();
  z88ie.type(c.file_name + "\n");

  ASSERT_TRUE(z88ie.wait_for_line(1, kSendWait));
  EXPECT_GE(std::chrono::steady_clock::now() - typed, std::chrono::seconds(10));
  // An ESC in the file's own data is sent as ESC B 1B, so ESC Z can only be the end of the send.
  ASSERT_TRUE(z88ie.wait_for_line_ending("\033Z"));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_EQ(z88ie.line_received(), framed(c.file_name, c.data));
  // Nothing shows during the pause or after the send: the menu follows.
  EXPECT_EQ(z88ie.output().substr(before),
            kClear + prompt_screen(c.kind, c.file_name + "\n") + kClear + kMainMenu);
}

// In text mode CR LF becomes a lone CR and an unfinished last line gains one; binary keeps both
// bytes, as ESC B 0D and ESC B 0A. The binary content needs its explicit length of 9 because it
// starts with a NUL.
INSTANTIATE_TEST_SUITE_P(Modes, SendThroughTheProgram,
                         testing::Values(SessionCase{"Text", "B", "text", "notes.txt",
                                                     "First line\r\n\x1b\xe9t\xe9\r\n\r\nlast",
                                                     "First line\r"
                                                     "\033B1B\033BE9t\033BE9\r\rlast\r"},
                                         SessionCase{
                                             "Binary", "d", "binary", "data.bin",
                                             std::string("\0\x01"
                                                         "AB\r\n\x1a\x7f\xff",
                                                         9),
                                             "\033B00\033B01AB\033B0D\033B0A\033B1A\x7f\033BFF"}),
                         [](const testing::TestParamInfo<SessionCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

TEST(SendSingleFileSession, MissingFileReports401AtOnceAndSendsNothing) {
  Session z88ie;
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  press_key(z88ie, "B");
  ASSERT_TRUE(z88ie.wait_for_screen(prompt_screen("text", "")));
  z88ie.type("nofile.txt\n");
  // Well within the pause a send would make.
  ASSERT_TRUE(z88ie.wait_for_screen(error_screen(kInputCannotOpen, "Error opening input file")))
      << z88ie.screen();
  press_key(z88ie, "k");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  EXPECT_FALSE(z88ie.wait_for_line(1, 500));
  EXPECT_EQ(z88ie.line_received(), "");
}

class HangUpDuringSend : public testing::TestWithParam<SessionCase> {};

TEST_P(HangUpDuringSend, Reports403ClosesTheFileAndAKeyBringsTheMenuBack) {
  Z88_NEEDS_LINUX("/proc");
  const SessionCase& c = GetParam();
  Session z88ie;
  const std::string file = z88ie.path(c.file_name);
  z88test::write_file(file, c.content);
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  press_key(z88ie, c.key);
  ASSERT_TRUE(z88ie.wait_for_screen(prompt_screen(c.kind, "")));
  z88ie.type(c.file_name + "\n");
  // By 4096 bytes the name has gone out and the program is inside the file's data.
  ASSERT_TRUE(z88ie.wait_for_line(4096, kSendWait));
  z88ie.close_line();

  ASSERT_TRUE(
      z88ie.wait_for_screen(error_screen(kFileSendWriteFailed, "Error writing file to Z88")))
      << z88ie.screen();
  // A text byte of the file is one on the line, a binary one ESC B and two
  // digits.
  const size_t whole = c.content.size() * (c.kind == std::string("binary") ? 4 : 1);
  // The frame is left out of `whole`, so a completed send would exceed it: binary gives 16777216 *
  // 4 = 67108864 bytes.
  EXPECT_LT(z88ie.line_received().size(), whole) << "the file was sent to its end";
  // Checked before the key is pressed, so the file must be closed while the error screen still
  // stands.
  EXPECT_FALSE(holds_open(z88ie, file));
  press_key(z88ie, "k");
  EXPECT_TRUE(z88ie.wait_for_screen(kMainMenu));
}

// Large enough that the send, which writes in blocks, is far from its end
// when the line goes; in binary every byte is escaped, so the line fails
// inside escapes.
INSTANTIATE_TEST_SUITE_P(Modes, HangUpDuringSend,
                         testing::Values(SessionCase{"Text", "B", "text", "big.txt",
                                                     std::string(32 << 20, 'x'), ""},
                                         SessionCase{"Binary", "D", "binary", "big.bin",
                                                     std::string(16 << 20, '\xe9'), ""}),
                         [](const testing::TestParamInfo<SessionCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

TEST(SendSingleFileSession, SecondWordTypedIsTakenByTheNextPromptAtOnce) {
  Session z88ie;
  z88test::write_file(z88ie.path("one.txt"), "1\r\n");
  z88test::write_file(z88ie.path("two.bin"), "2");
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  press_key(z88ie, "B");
  ASSERT_TRUE(z88ie.wait_for_screen(prompt_screen("text", "")));
  z88ie.type("one.txt two.bin\n");
  ASSERT_TRUE(z88ie.wait_for_line_ending(framed("one.txt", "1\r"), kSendWait));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));

  const size_t before = z88ie.output().size();
  press_key(z88ie, "D");
  // Nothing more is typed: the prompt takes the word left over.
  ASSERT_TRUE(z88ie.wait_for_line_ending(framed("two.bin", "2"), kSendWait));
  ASSERT_TRUE(z88ie.wait_for_screen(kMainMenu));
  // The echo is empty here because the word was already echoed at the first prompt.
  EXPECT_EQ(z88ie.output().substr(before),
            kClear + prompt_screen("binary", "") + kClear + kMainMenu);
  // The received bytes accumulate over the session, so both sends are expected, in order.
  EXPECT_EQ(z88ie.line_received(), framed("one.txt", "1\r") + framed("two.bin", "2"));
}

}  // namespace
