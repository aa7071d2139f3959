#define _CRT_RAND_S
#include <stdlib.h>

#include "platform/random_bytes.h"

bool fill_random_bytes(void* buffer, size_t size) {
  // rand_s draws from the system's own random source (RtlGenRandom).
  auto* bytes = static_cast<unsigned char*>(buffer);
  for (size_t at = 0; at < size;) {
    unsigned int value;
    if (rand_s(&value) != 0) return false;
    for (size_t i = 0; i < sizeof value && at < size; ++i, value >>= 8) {
      bytes[at++] = static_cast<unsigned char>(value);
    }
  }
  return true;
}
