#include "sim/z88_encoder.h"

#include "z88/byte_escape.h"
#include "z88/stream_bytes.h"

namespace z88sim {

namespace {

void append_sequence(std::string& out, int letter) {
  out += static_cast<char>(ESC);
  out += static_cast<char>(letter);
}

}  // namespace

std::string z88_file(std::string_view name, std::string_view data, bool stray_xon) {
  std::string out;
  if (stray_xon) out += static_cast<char>(XON);
  append_sequence(out, START_OF_NAME);
  for (char c : name) append_as_z88_sends(out, static_cast<unsigned char>(c));
  append_sequence(out, START_OF_DATA);
  for (char c : data) append_as_z88_sends(out, static_cast<unsigned char>(c));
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
