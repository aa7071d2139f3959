#ifndef Z88IE_CATALOG_ENTRY_DATA_H_
#define Z88IE_CATALOG_ENTRY_DATA_H_

#include <cstdint>
#include <functional>

#include "link/codec/byte_source.h"

/// Sum of the decoded values of the last entry read, modulo 65536.
extern uint16_t entry_checksum;
/// Number of decoded values in the last entry read; a double, so it cannot overflow.
extern double entry_length;

/// Reads one entry's data, from right after its ESC F, through the decoder,
/// setting entry_checksum and entry_length afresh. An escaped byte counts
/// once with its decoded value, in full even above 255. Returns the negative
/// decoder result that ended the data. Each value counted is also given to
/// `on_values` when there is one, in order, in runs of up to kValueRun
/// values (a call per run, not per byte, keeps a tool that stores the data
/// near the catalog's speed).
constexpr size_t kValueRun = 4096;
int read_entry_data(ByteSource& source,
                    const std::function<void(const int* values, size_t count)>& on_values = {});

#endif  // Z88IE_CATALOG_ENTRY_DATA_H_
