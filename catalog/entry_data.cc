#include "catalog/entry_data.h"

#include "link/codec.h"

uint16_t entry_checksum = 0;
double entry_length = 0;

int read_entry_data(ByteSource& source, const std::function<void(int value)>& on_value) {
  entry_checksum = 0;
  entry_length = 0;
  for (;;) {
    const int value = next_decoded_byte(source);
    if (value < 0) return value;
    entry_checksum = static_cast<uint16_t>(entry_checksum + value);
    entry_length += 1;
    if (on_value) on_value(value);
  }
}
