#include "bench/z88_stream.h"

#include <random>

#include "link/stream.h"

std::string random_bytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::string z88_file(const std::string& name, const std::string& data) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(data.size() * 3 + name.size() + 6);
  out += {ESC, START_OF_NAME};
  out += name;
  out += {ESC, START_OF_DATA};
  for (unsigned char b : data) {
    if ((b >= 0x20 && b <= 0x7E) || b == CR || b == LF || b == '\t') {
      out += static_cast<char>(b);
    } else {
      out += {ESC, ESCAPED_BYTE, kDigits[b >> 4], kDigits[b & 0x0F]};
    }
  }
  out += {ESC, END_OF_DATA};
  return out;
}
