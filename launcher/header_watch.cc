#include "launcher/header_watch.h"

#include <string.h>

#include "link/codec.h"
#include "link/stream.h"

namespace {


// A name as the Import/Export popdown sends it: printable, in one piece.
bool plausible_name(const char* name) {
  if (name[0] == '\0' || strlen(name) >= kNameBufferSize - 1) return false;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < 0x20 || *c > 0x7E) return false;
  }
  return true;
}

}  // namespace

Heard listen_for_header(ByteSource& source, const std::function<void()>& on_foreign) {
  Heard heard;
  auto foreign = [&] {
    if (heard.kind == Heard::kNothing) on_foreign();
    heard.kind = Heard::kNotZ88Data;
  };
  int c = source.take();
  while (c >= 0) {
    if (c == XON || c == XOFF) {
      c = source.take();
      continue;
    }
    if (c == static_cast<unsigned char>(kPowerUp[0])) {
      c = source.take();
      if (c != XON) foreign();
      continue;
    }
    if (c != ESC || source.take() != START_OF_NAME) {
      foreign();
      c = source.take();
      continue;
    }
    read_header_name(source);
    c = source.take();
    if (c == START_OF_DATA && plausible_name(header_name)) {
      heard.kind = Heard::kHeader;
      heard.name = header_name;
      return heard;
    }
    foreign();
  }
  return heard;
}

void skip_file_data(ByteSource& source) {
  for (int c = source.take(); c >= 0; c = source.take()) {
    if (c != ESC) continue;
    const int letter = source.take();
    if (letter == END_OF_DATA || letter == END_OF_STREAM || letter < 0) return;
  }
}
