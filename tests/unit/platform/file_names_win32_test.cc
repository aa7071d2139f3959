// The names Windows cannot hold as one file or folder name, which extract
// refuses by name rather than write the data to a device, under another
// name or nowhere; and the names just beside them, which it must take.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_names.h"

namespace {

enum class Refusal { kNone, kDevice, kCharacter, kTrailing };

struct NameCase {
  const char* title;
  std::string part;
  Refusal refusal;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.title; }

std::string expected_reason(const NameCase& c) {
  const std::string quoted = "\"" + c.part + "\"";
  switch (c.refusal) {
    case Refusal::kNone:
      return "";
    case Refusal::kDevice:
      return quoted + " is a name Windows keeps for a device";
    case Refusal::kCharacter:
      return quoted + " holds a character Windows does not allow in a file name";
    case Refusal::kTrailing:
      return quoted + " ends in a dot or space, which Windows drops from a file name";
  }
  return "?";
}

class WindowsFileName : public testing::TestWithParam<NameCase> {};

TEST_P(WindowsFileName, IsRefusedWithItsReasonOrTaken) {
  EXPECT_EQ(name_the_system_refuses(GetParam().part), expected_reason(GetParam()));
}

constexpr auto kNone = Refusal::kNone;
constexpr auto kDevice = Refusal::kDevice;
constexpr auto kCharacter = Refusal::kCharacter;
constexpr auto kTrailing = Refusal::kTrailing;

INSTANTIATE_TEST_SUITE_P(
    Names, WindowsFileName,
    testing::Values(
        // The devices, in any case, with any extension: each opens the
        // device, not a file.
        NameCase{"Con", "CON", kDevice}, NameCase{"ConLowerCase", "con", kDevice},
        NameCase{"ConWithExtension", "Con.txt", kDevice},
        NameCase{"NulWithTwoExtensions", "NUL.tar.gz", kDevice}, NameCase{"Prn", "PRN", kDevice},
        NameCase{"Aux", "AUX.DAT", kDevice}, NameCase{"Com1", "COM1", kDevice},
        NameCase{"Com9", "com9.txt", kDevice}, NameCase{"Lpt1", "LPT1", kDevice},
        NameCase{"Lpt9", "LPT9.DOC", kDevice}, NameCase{"ConIn", "CONIN$", kDevice},
        NameCase{"ConOut", "conout$.x", kDevice},
        NameCase{"SpacesBeforeTheExtension", "CON  .TXT", kDevice},
        // Windows takes the superscript digits of Latin-1 as digits of a
        // port's number.
        NameCase{"ComSuperscriptOne", "COM\xc2\xb9", kDevice},
        NameCase{"ComSuperscriptTwo", "com\xc2\xb2.txt", kDevice},
        NameCase{"LptSuperscriptThree", "LPT\xc2\xb3", kDevice},
        // Characters no name may hold: a separator, a stream, a wildcard.
        NameCase{"LessThan", "A<B", kCharacter}, NameCase{"GreaterThan", "A>B", kCharacter},
        NameCase{"ColonNamesAStream", "NOTE:SECRET", kCharacter},
        NameCase{"DoubleQuote", "A\"B", kCharacter}, NameCase{"Slash", "A/B", kCharacter},
        NameCase{"Backslash", "A\\B", kCharacter}, NameCase{"Bar", "A|B", kCharacter},
        NameCase{"Question", "A?B", kCharacter}, NameCase{"Star", "*.TXT", kCharacter},
        NameCase{"Tab", "A\tB", kCharacter}, NameCase{"Nul", std::string("A\0B", 3), kCharacter},
        NameCase{"UnitSeparator", "A\x1f", kCharacter},
        // Windows drops these, so the file would land under another name.
        NameCase{"TrailingDot", "NOTE.", kTrailing}, NameCase{"TrailingSpace", "NOTE ", kTrailing},
        NameCase{"DeviceWithATrailingSpace", "CON ", kTrailing},
        // Beside them, names any file may have.
        NameCase{"Plain", "NOTE.TXT", kNone}, NameCase{"LongerThanADevice", "CONSOLE", kNone},
        NameCase{"DeviceInTheExtension", "A.CON", kNone}, NameCase{"TwoDigitPort", "COM10", kNone},
        NameCase{"PortZero", "COM0", kNone}, NameCase{"PortWithoutNumber", "LPT", kNone},
        NameCase{"NulPrefix", "NULL.TXT", kNone}, NameCase{"OtherLatinMark", "COM\xc2\xb4", kNone},
        NameCase{"HiddenName", ".z88batch-ABC123", kNone}, NameCase{"LeadingSpace", " NOTE", kNone},
        NameCase{"Utf8", "K\xc3\xb6ln \xe2\x82\xac.TXT", kNone},
        NameCase{"ZeroInside", "RAM.0", kNone}),
    [](const testing::TestParamInfo<NameCase>& case_info) { return case_info.param.title; });

}  // namespace
