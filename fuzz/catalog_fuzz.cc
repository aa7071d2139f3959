// The catalog on an arbitrary batch file: the walk on the bytes in memory,
// with what its totals and entries must satisfy checked, and then key H's
// whole listing on the same bytes as a real file.
#include <stdio.h>
#include <string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/batch_walk.h"
#include "catalog/catalog_batch_file.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/fuzz_directory.h"

namespace {

constexpr const char* kBatchFile = "batch";

void walk_in_memory(std::string_view bytes) {
  MemorySource source(bytes);
  long long entries = 0;
  uint16_t checksum = 0;
  double length = 0;
  BatchTotals totals;
  const int result = walk_batch_file(
      source,
      [&](const BatchEntry& entry) {
        require(strlen(entry.name) < 256, "an entry name overran its buffer");
        require(entry.data_end < 0, "an entry's data ended on a data byte");
        ++entries;
        checksum = static_cast<uint16_t>(checksum + entry.checksum);
        length += entry.length;
      },
      totals);
  require(result == 0 || result == 200 || result == 201, "the walk ended with another result");
  require(totals.entries == entries, "the entry count differs from the entries listed");
  require(totals.checksum == checksum, "the checksum total differs from the entries'");
  require(totals.length == length, "the length total differs from the entries'");
  // Every decoded value takes at least one byte of the file.
  require(length <= static_cast<double>(bytes.size()), "more data than bytes");
  if (result == 200) require(source.consumed() == bytes.size(), "ended early, yet not at the end");
}

void list_as_key_h(std::string_view bytes) {
  FILE* file = fopen(kBatchFile, "wb");
  require(file != nullptr, "the batch file cannot be written");
  fwrite(bytes.data(), 1, bytes.size(), file);
  require(fclose(file) == 0, "the batch file cannot be closed");
  quiet_console_typing(std::string(kBatchFile) + "\n");
  require(catalog_batch_file() == 0, "the catalog did not return 0");
  require(working_directory_entries().size() == 1, "the catalog wrote a file");
  require(nothing_beside_working_directory(), "the catalog wrote outside its directory");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_scratch_directory();
  quiet_console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  walk_in_memory(bytes);
  list_as_key_h(bytes);
  return 0;
}
