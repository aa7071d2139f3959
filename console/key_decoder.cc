#include "console/key_decoder.h"

namespace {

// ESC [ is followed by parameter bytes (0x30-0x3F), intermediate bytes
// (0x20-0x2F) and one final byte (0x40-0x7E); stop early if input ends or a
// byte arrives that cannot belong to the sequence.
void skip_control_sequence(KeyBytes& bytes) {
  while (bytes.follows_at_once()) {
    int b = bytes.next();
    if (b < 0x20 || b > 0x3F) return;
  }
}

}  // namespace

int to_upper_key(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

int decode_key(KeyBytes& bytes) {
  int first = bytes.next();
  if (first != kEscapeKey) return first;
  if (!bytes.follows_at_once()) return kEscapeKey;
  int second = bytes.next();
  if (second == '[') {
    skip_control_sequence(bytes);
  } else if (second == 'O') {
    if (bytes.follows_at_once()) bytes.next();
  }
  return kKeyWithoutCharacter;
}
