#include "z88/byte_escape.h"

#include "z88/stream_bytes.h"

namespace {

unsigned char hex_digit(int value) {
  return static_cast<unsigned char>(value < 10 ? '0' + value : 'A' + value - 10);
}

}  // namespace

void escape_byte(int byte, unsigned char sequence[kEscapedByteLength]) {
  sequence[0] = ESC;
  sequence[1] = ESCAPED_BYTE;
  sequence[2] = hex_digit((byte >> 4) & 0x0F);
  sequence[3] = hex_digit(byte & 0x0F);
}

void append_as_z88_sends(std::string& out, unsigned char byte) {
  if (z88_sends_plain(byte)) {
    out += static_cast<char>(byte);
    return;
  }
  unsigned char sequence[kEscapedByteLength];
  escape_byte(byte, sequence);
  out.append(reinterpret_cast<const char*>(sequence), kEscapedByteLength);
}
