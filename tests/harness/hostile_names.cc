#include "harness/hostile_names.h"

namespace z88test {

void PrintTo(const HostileName& h, std::ostream* os) { *os << h.title; }

const std::vector<HostileName>& hostile_names() {
  static const std::vector<HostileName> names = {
      {"Bell", "RING\a", "RING\\a", 6},
      {"NewLine", "TWO\nLINES", "TWO\\nLINES", 10},
      {"CarriageReturn", "OVER\rWRITE", "OVER\\rWRITE", 11},
      // Raw, the terminal would show only the name after the CR.
      {"CarriageReturnHidesAPrefix", "FAKE.TXT\rNOTE.TXT", "FAKE.TXT\\rNOTE.TXT", 18},
      {"Tab", "A\tB", "A\\tB", 4},
      {"Backspace", "AB\b\bXY", "AB\\b\\bXY", 8},
      {"Delete", "DEL\x7f", "DEL\\177", 7},
      {"ControlC", "CTRL\x03", "CTRL\\003", 8},
      {"RawC1Csi",
       "CSI\x9b"
       "2J",
       "CSI\\2332J", 9},
      {"Utf8C1Csi",
       "CSI\xc2\x9b"
       "2J",
       "CSI\\302\\2332J", 13},
      {"BrokenUtf8", "HALF\xc3", "HALF\\303", 8},
      {"Backslash", "BACK\\SLASH", "BACK\\\\SLASH", 11},
      {"PrintableUtf8", "CAF\xc3\xa9", "CAF\xc3\xa9", 4},
      // Two columns a character, and a mark that takes none.
      {"WideUtf8", "\xe4\xb8\xad\xe6\x96\x87.TXT", "\xe4\xb8\xad\xe6\x96\x87.TXT", 8},
      {"CombiningUtf8", "CAFE\xcc\x81", "CAFE\xcc\x81", 4},
      // Raw, the override shows "EXE.txt" backwards as "txt.EXE".
      {"RightToLeftOverride", "A\xe2\x80\xaeTXT.EXE", "A\\342\\200\\256TXT.EXE", 20},
      {"LeftToRightEmbedding",
       "\xe2\x80\xaa"
       "AB",
       "\\342\\200\\252AB", 14},
      {"RightToLeftIsolate",
       "\xe2\x81\xa7"
       "AB\xe2\x81\xa9",
       "\\342\\201\\247AB\\342\\201\\251", 26},
      // Invisible, they make a name look like another one.
      {"ZeroWidthSpace", "NOTE\xe2\x80\x8b.TXT", "NOTE\\342\\200\\213.TXT", 20},
      {"ByteOrderMark", "\xef\xbb\xbfNOTE", "\\357\\273\\277NOTE", 16},
  };
  return names;
}

}  // namespace z88test
