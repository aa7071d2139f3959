#include "sim/z88_encoder.h"

#include "link/stream.h"

namespace z88sim {

namespace {

char hex_digit(int value) { return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10); }

void append_sequence(std::string& out, int letter) {
  out += static_cast<char>(ESC);
  out += static_cast<char>(letter);
}

}  // namespace

void append_z88_byte(std::string& out, unsigned char byte) {
  const bool plain = (byte >= 0x20 && byte <= 0x7E) || byte == CR || byte == LF || byte == '\t';
  if (plain) {
    out += static_cast<char>(byte);
    return;
  }
  append_sequence(out, ESCAPED_BYTE);
  out += hex_digit(byte >> 4);
  out += hex_digit(byte & 0x0F);
}

std::string z88_file(std::string_view name, std::string_view data, bool stray_xon) {
  std::string out;
  if (stray_xon) out += static_cast<char>(XON);
  append_sequence(out, START_OF_NAME);
  for (char c : name) append_z88_byte(out, static_cast<unsigned char>(c));
  append_sequence(out, START_OF_DATA);
  for (char c : data) append_z88_byte(out, static_cast<unsigned char>(c));
  append_sequence(out, END_OF_DATA);
  return out;
}

std::string z88_end_of_batch(bool stray_xon) {
  std::string out;
  if (stray_xon) out += static_cast<char>(XON);
  append_sequence(out, END_OF_STREAM);
  return out;
}

std::string z88_printout(std::string_view bytes) {
  std::string out(bytes);
  out += static_cast<char>(ESC);
  out += static_cast<char>(ESC);
  return out;
}

}  // namespace z88sim
