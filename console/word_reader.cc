#include "console/word_reader.h"

namespace {

bool is_white_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool read_word_from(CharInput& input, char* buffer, bool* cut) {
  int c = input.peek();
  while (c >= 0 && is_white_space(c)) {
    input.advance();
    c = input.peek();
  }
  if (c < 0) {
    buffer[0] = '\0';
    return false;
  }
  int length = 0;
  bool dropped = false;
  while (c >= 0 && !is_white_space(c)) {
    if (length < kWordBufferSize - 1) {
      buffer[length++] = static_cast<char>(c);
    } else {
      dropped = true;
    }
    input.advance();
    c = input.peek();
  }
  buffer[length] = '\0';
  if (cut != nullptr) *cut = dropped;
  return true;
}
