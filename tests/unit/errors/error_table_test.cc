#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "errors/error_report.h"
#include "harness/files.h"

namespace {

using z88test::read_file;

TEST(ErrorTable, NumbersAreThreeDigitsEachOnceInOrder) {
  ASSERT_FALSE(error_table().empty());
  int previous = 0;
  for (const ErrorRow& row : error_table()) {
    EXPECT_GE(row.code, 100);
    EXPECT_LE(row.code, 999);
    // Ascending, so no number stands twice.
    EXPECT_GT(row.code, previous) << "after " << previous;
    previous = row.code;
  }
}

TEST(ErrorTable, EveryMessageIsOneLineOfPlainText) {
  for (const ErrorRow& row : error_table()) {
    ASSERT_NE(row.message, nullptr) << row.code;
    const std::string message = row.message;
    EXPECT_FALSE(message.empty()) << row.code;
    for (char c : message) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << row.code << ": " << message;
  }
}

TEST(ErrorTable, EveryCodeHasItsRowAndNoOtherNumberHasOne) {
  // Each name the program reports by, from the one list of rows.
#define Z88_EXPECT_ROW(name, number, text)            \
  EXPECT_EQ(static_cast<int>(name), number) << #name; \
  ASSERT_NE(error_message(name), nullptr) << #name;   \
  EXPECT_STREQ(error_message(name), text) << #name;
  Z88_ERROR_ROWS(Z88_EXPECT_ROW)
#undef Z88_EXPECT_ROW
  std::map<int, const char*> rows;
  for (const ErrorRow& row : error_table()) rows[row.code] = row.message;
  for (int code = -1; code <= 1000; ++code) {
    const auto row = rows.find(code);
    if (row == rows.end()) {
      EXPECT_EQ(error_message(code), nullptr) << code;
    } else {
      EXPECT_EQ(error_message(code), row->second) << code;
    }
  }
}

// The rows of the manual page's DIAGNOSTICS, a tagged paragraph each
// headed ".B "NNN  Message"", by number.
std::map<int, std::string> manual_error_rows() {
  std::istringstream page(read_file(Z88IE_SOURCE_DIR "/docs/z88ie.1"));
  const std::regex row(R"re(^\.B "([0-9]+) +(.*)"$)re");
  std::map<int, std::string> rows;
  bool in_diagnostics = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SH ")) in_diagnostics = line == ".SH DIAGNOSTICS";
    std::smatch found;
    if (!in_diagnostics || !std::regex_match(line, found, row)) continue;
    std::string message = found[2];
    // The page writes a plain hyphen as "\-".
    for (size_t at; (at = message.find("\\-")) != std::string::npos;) message.erase(at, 1);
    const int code = std::stoi(found[1]);
    EXPECT_TRUE(rows.emplace(code, message).second) << code << " stands twice in the manual";
  }
  return rows;
}

TEST(ErrorTable, ManualPageListsEveryErrorWithItsMessage) {
  const std::map<int, std::string> manual = manual_error_rows();
  ASSERT_FALSE(manual.empty()) << "no error read from docs/z88ie.1's DIAGNOSTICS";
  for (const ErrorRow& row : error_table()) {
    const auto in_manual = manual.find(row.code);
    if (in_manual == manual.end()) {
      ADD_FAILURE() << "docs/z88ie.1 has no row for " << row.code << " " << row.message;
    } else {
      EXPECT_EQ(in_manual->second, row.message) << row.code;
    }
  }
  for (const auto& [code, message] : manual) {
    EXPECT_NE(error_message(code), nullptr)
        << "docs/z88ie.1 lists " << code << " " << message << ", which the program has not";
  }
}

}  // namespace
