#include "catalog/entry_data.h"

#include "link/codec.h"

uint16_t entry_checksum = 0;
double entry_length = 0;

int read_entry_data(ByteSource& source, const std::function<void(int value)>& on_value) {
  // Counted in locals and stored once: the globals would be written back on
  // every byte, and a double count is a chain of slow additions.
  uint16_t checksum = 0;
  unsigned long long length = 0;
  const auto count = [&](int value) {
    checksum = static_cast<uint16_t>(checksum + value);
    ++length;
  };
  const int end = on_value ? decode_data(source,
                                         [&](int value) {
                                           count(value);
                                           on_value(value);
                                         })
                           : decode_data(source, count);
  entry_checksum = checksum;
  entry_length = static_cast<double>(length);
  return end;
}
