#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "harness/command.h"
#include "harness/session.h"
#include "transfer/transfer_request.h"

namespace {

// A place where a document quotes a pause: the words around it, the
// number in a group, and the pause it is.
struct Quote {
  const char* pattern;
  int seconds;
};

// A document and every place in it that quotes a pause. Each place must be
// found (a reworded sentence is updated here) and each match say the
// program's own number.
struct Document {
  std::string name;
  std::string text;
  std::vector<Quote> quotes;
};

constexpr int kSend = kSendPauseSeconds;
constexpr int kBatch = kBatchSendPauseSeconds;

std::string source_file(const std::string& path) {
  return z88test::read_file(std::string(Z88IE_SOURCE_DIR "/") + path);
}

std::vector<Document> documents() {
  return {
      {"z88ie --help",
       z88test::run_command(Z88IE_PROGRAM, {"--help"}).out,
       {{R"(the pause before sending \((\d+) s for send)", kSend},
        {R"(s for send, (\d+) s for restore\))", kBatch}}},
      {"docs/z88ie.1",
       source_file("docs/z88ie.1"),
       {{R"(to the Z88's Receive, after a pause of (\d+) seconds)", kSend},
        {R"(The program waits (\d+) seconds)", kSend},
        {R"(Within those (\d+) seconds, in Import/Export choose\n\.BR Receive )", kSend},
        {R"(pauses of B and D \((\d+) seconds\))", kSend},
        {R"(to the Z88's Batch receive, after a pause of (\d+) seconds)", kBatch},
        {R"(after (\d+) seconds the file is sent)", kBatch},
        {R"(Within those (\d+) seconds, in Import/Export choose\n\.BR "Batch receive")", kBatch},
        {R"(seconds\) and G \((\d+)\))", kBatch},
        {R"(within (\d+) seconds choose Batch receive)", kBatch}}},
      {"docs/z88sim.1",
       source_file("docs/z88sim.1"),
       {{R"(pause ends \((\d+) seconds for B and D)", kSend},
        {R"(for B and D, (\d+) for G\))", kBatch}}},
      {"README.md",
       source_file("README.md"),
       {{R"(\*\*B\*\*[^|\n]*; the host waits (\d+) seconds)", kSend},
        {R"(\*\*G\*\*[^|\n]*; the host waits (\d+) seconds)", kBatch},
        {R"(Batch receive within its (\d+) seconds)", kBatch}}},
  };
}

TEST(DocumentedPauses, EveryQuoteSaysTheProgramsPause) {
  for (const Document& document : documents()) {
    ASSERT_FALSE(document.text.empty()) << document.name;
    for (const Quote& quote : document.quotes) {
      const std::regex pattern(quote.pattern);
      int found = 0;
      for (auto match = std::sregex_iterator(document.text.begin(), document.text.end(), pattern);
           match != std::sregex_iterator(); ++match, ++found) {
        EXPECT_EQ(std::stoi((*match)[1]), quote.seconds)
            << document.name << ": " << match->str() << " (the program pauses " << quote.seconds
            << " seconds)";
      }
      EXPECT_GT(found, 0) << document.name << " no longer says: " << quote.pattern;
    }
  }
}

}  // namespace
