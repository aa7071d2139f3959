#ifndef Z88IE_CATALOG_ENTRY_DATA_H_
#define Z88IE_CATALOG_ENTRY_DATA_H_

#include <cstdint>
#include <functional>

#include "codec/byte_source.h"

/// What read_entry_data counts of one entry's data.
struct EntryData {
  /// Sum of the decoded values, modulo 65536.
  uint16_t entry_checksum = 0;
  /// Number of decoded values. Counted in 64 bits and kept as a double, as
  /// the listing prints it: exact up to 2^53 values, far past any file.
  double entry_length = 0;
};

/// Reads one entry's data, from right after its ESC F, through the decoder,
/// setting `entry`'s figures afresh. An escaped byte counts
/// once with its decoded value, in full even above 255. Returns the negative
/// decoder result that ended the data. Each value counted is also given to
/// `on_values` when there is one, in order, in runs of up to kValueRun
/// values (a call per run, not per byte, keeps a tool that stores the data
/// near the catalog's speed).
constexpr size_t kValueRun = 4096;
int read_entry_data(ByteSource& source, EntryData& entry,
                    const std::function<void(const int* values, size_t count)>& on_values = {});

#endif  // Z88IE_CATALOG_ENTRY_DATA_H_
