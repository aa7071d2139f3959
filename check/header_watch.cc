#include "check/header_watch.h"

#include <string.h>

#include "codec/codec.h"
#include "codec/stream.h"

namespace {

// A name as the Import/Export popdown sends it: printable, in one piece.
bool plausible_name(const char* name) {
  if (name[0] == '\0' || strlen(name) >= kNameBufferSize - 1) return false;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < 0x20 || *c > 0x7E) return false;
  }
  return true;
}

// What the bytes outside any file's header were, as they come.
class ForeignBytes {
 public:
  void add(int c) {
    any_ = true;
    // A UART hands on a character it could not frame as NUL; bit 7 is never
    // set in what the Z88 sends as a file on a 7-bit line. Either is the
    // mark of another speed or parity.
    if (c == 0 || c > 0x7F) unframed_ = true;
    if (!readable(c)) text_ = false;
    ends_in_esc_esc_ = c == ESC && last_ == ESC;
    last_ = ends_in_esc_esc_ ? -1 : c;
  }
  bool any() const { return any_; }

  Heard::Kind verdict() const {
    if (!any_) return Heard::kNothing;
    // The Z88 ends a printout with ESC ESC, whatever its printer codes were.
    if (ends_in_esc_esc_) return Heard::kPrinterOutput;
    if (unframed_) return Heard::kNotZ88Data;
    if (text_) return Heard::kPrinterOutput;
    return Heard::kNoFileStart;
  }

 private:
  static bool readable(int c) {
    return (c >= 0x20 && c <= 0x7E) || c == CR || c == LF || c == '\t' || c == '\f';
  }

  bool any_ = false;
  bool unframed_ = false;
  bool text_ = true;
  bool ends_in_esc_esc_ = false;
  int last_ = -1;
};

}  // namespace

Heard listen_for_header(ByteSource& source, const std::function<void()>& on_foreign) {
  ForeignBytes seen;
  auto foreign = [&](int c) {
    if (!seen.any()) on_foreign();
    seen.add(c);
  };
  int c = source.take();
  while (c >= 0) {
    if (c == XON || c == XOFF) {
      c = source.take();
      continue;
    }
    if (c == static_cast<unsigned char>(kPowerUp[0])) {
      c = source.take();
      if (c != XON) foreign(static_cast<unsigned char>(kPowerUp[0]));
      continue;
    }
    if (c != ESC) {
      foreign(c);
      c = source.take();
      continue;
    }
    // The letter after an ESC is looked at again when it starts no name: a
    // printout's ESC ESC, or an ESC N after a stray ESC.
    c = source.take();
    if (c != START_OF_NAME) {
      foreign(ESC);
      continue;
    }
    HeaderBuffers names;
    read_header_name(source, names);
    const char* const header_name = names.header_name;
    c = source.take();
    if (c == START_OF_DATA && plausible_name(header_name)) {
      Heard heard;
      heard.kind = Heard::kHeader;
      heard.name = header_name;
      return heard;
    }
    foreign(ESC);
    foreign(START_OF_NAME);
    for (const char* n = header_name; *n != '\0'; ++n) foreign(static_cast<unsigned char>(*n));
    foreign(ESC);
  }
  Heard heard;
  heard.kind = seen.verdict();
  return heard;
}

void skip_file_data(ByteSource& source) {
  for (int c = source.take(); c >= 0; c = source.take()) {
    if (c != ESC) continue;
    const int letter = source.take();
    if (letter == END_OF_DATA || letter == END_OF_STREAM || letter < 0) return;
  }
}
