// The Z88's rule for file names, as its Receive applies it to a sent name
// and as the batch tool explains a part it refuses.

#include <gtest/gtest.h>

#include <string>

#include "z88/name_rule.h"

namespace {

struct SentName {
  const char* sent;
  Z88NameVerdict verdict;
  const char* stored = "";  ///< the folders and the file, for kTaken
  bool cut = false;
};

void PrintTo(const SentName& name, std::ostream* out) { *out << '"' << name.sent << '"'; }

class Z88NameRule : public testing::TestWithParam<SentName> {};

TEST_P(Z88NameRule, IsTakenAsTheZ88TakesIt) {
  Z88Path path;
  const Z88NameVerdict verdict = take_z88_name(GetParam().sent, path);
  ASSERT_EQ(verdict, GetParam().verdict) << "stored as " << path.joined();
  if (verdict != Z88NameVerdict::kTaken) return;
  EXPECT_EQ(path.joined(), GetParam().stored);
  EXPECT_EQ(path.cut, GetParam().cut);
}

constexpr auto kTaken = Z88NameVerdict::kTaken;
constexpr auto kBad = Z88NameVerdict::kBadFilename;
constexpr auto kLong = Z88NameVerdict::kTooLong;

INSTANTIATE_TEST_SUITE_P(
    Names, Z88NameRule,
    testing::Values(
        // The device is split off; folders stay, to be found on the device.
        SentName{":RAM.0/NOTE.TXT", kTaken, "NOTE.TXT"}, SentName{"NOTE", kTaken, "NOTE"},
        SentName{":RAM.1/LETTERS/NOTE.TXT", kTaken, "LETTERS/NOTE.TXT"},
        SentName{"sub/x.txt", kTaken, "sub/x.txt"},
        // Case is kept; 12 characters and a 3-character extension fit.
        SentName{"lower.txt", kTaken, "lower.txt"},
        SentName{"ABCDEFGHIJKL.TXT", kTaken, "ABCDEFGHIJKL.TXT"},
        SentName{"x-1.a-b", kTaken, "x-1.a-b"}, SentName{"a.b/c", kTaken, "a.b/c"},
        // Any other character ends the name there, and the rest is stored.
        SentName{"under_score.t", kTaken, "under", true},
        SentName{":RAM.0/UNDER_SCORE.T", kTaken, "UNDER", true},
        SentName{"x.t_y", kTaken, "x.t", true}, SentName{"SP ACE.TXT", kTaken, "SP", true},
        SentName{"sub/a\\b", kTaken, "sub/a", true},
        // Bad filename: a part too long, more than one dot, an empty part.
        SentName{"verylongname123.txt", kBad}, SentName{"ABCDEFGHIJKLM", kBad},
        SentName{"A.B.C", kBad}, SentName{"A.BCDE", kBad}, SentName{"A.", kBad},
        SentName{".TXT", kBad}, SentName{"toolongdirname/x", kBad}, SentName{"a//b", kBad},
        SentName{"a/..", kBad}, SentName{".", kBad}, SentName{"../x", kBad},
        SentName{":RAM.0/", kBad}, SentName{":RAM.0", kBad}, SentName{"_x", kBad},
        SentName{"sub/_x", kBad}, SentName{"", kBad},
        // 49 characters as sent are stored, 50 are "Poor data received",
        // however the parts are made.
        SentName{":RAM.0/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEE.TX", kTaken,
                 "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEE.TX"},
        SentName{":RAM.0/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEE.TXT", kLong},
        SentName{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX", kLong}));

struct PartProblem {
  const char* part;
  const char* problem;  ///< empty for a part the Z88 can hold
};

void PrintTo(const PartProblem& part, std::ostream* out) { *out << '"' << part.part << '"'; }

class Z88NamePart : public testing::TestWithParam<PartProblem> {};

TEST_P(Z88NamePart, IsExplainedWhenTheZ88CannotHoldIt) {
  EXPECT_EQ(z88_name_problem(GetParam().part), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, Z88NamePart,
    testing::Values(PartProblem{"NOTE.TXT", ""}, PartProblem{"ABCDEFGHIJKL.a-1", ""},
                    PartProblem{"x", ""}, PartProblem{"", "it is empty"},
                    PartProblem{".TXT", "nothing stands before the '.'"},
                    PartProblem{"ABCDEFGHIJKLM",
                                "more than 12 characters stand before the extension"},
                    PartProblem{"A.", "the extension after the '.' is empty"},
                    PartProblem{"A.B.C", "it holds more than one '.'"},
                    PartProblem{"A.BCDE", "the extension is longer than 3 characters"},
                    PartProblem{"a_b", "'_' is not a letter, a digit or '-'"},
                    PartProblem{"a\tb", "byte 0x09 is not a letter, a digit or '-'"}));

}  // namespace
