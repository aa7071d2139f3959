/*
 * Makes repeatable benchmark input: seeded random bytes, and data framed and escaped as one file.
 */
#include "bench/z88_stream.h"

#include <random>

#include "codec/stream.h"
#include "z88/byte_escape.h"

std::string random_bytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::string z88_file(const std::string& name, const std::string& data) {
  std::string out;
  // The 6 covers three two-byte escapes; random data averages 2.85 bytes per value, as escaped
  // ones take four.
  out.reserve(data.size() * 3 + name.size() + 6);
  out += {ESC, START_OF_NAME};
  out += name;
  out += {ESC, START_OF_DATA};
  for (char b : data) append_as_z88_sends(out, static_cast<unsigned char>(b));
  out += {ESC, END_OF_DATA};
  return out;
}
