#include "catalog/entry_data.h"

#include "codec/codec.h"

int read_entry_data(ByteSource& source, EntryData& entry,
                    const std::function<void(const int* values, size_t count)>& on_values) {
  // Counted in locals and stored once: the figures would be written back on
  // every byte, and a double count is a chain of slow additions.
  uint16_t checksum = 0;
  unsigned long long length = 0;
  const auto count = [&](int value) {
    checksum = static_cast<uint16_t>(checksum + value);
    ++length;
  };
  int end;
  if (on_values) {
    int run[kValueRun];
    size_t in_run = 0;
    end = decode_data(source, [&](int value) {
      count(value);
      run[in_run++] = value;
      if (in_run == kValueRun) {
        on_values(run, in_run);
        in_run = 0;
      }
    });
    if (in_run != 0) on_values(run, in_run);
  } else {
    end = decode_data(source, count);
  }
  entry.entry_checksum = checksum;
  entry.entry_length = static_cast<double>(length);
  return end;
}
