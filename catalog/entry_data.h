#ifndef Z88IE_CATALOG_ENTRY_DATA_H_
#define Z88IE_CATALOG_ENTRY_DATA_H_

#include <cstdint>
#include <functional>

#include "link/byte_source.h"

/// Sum of the decoded values of the last entry read, modulo 65536.
extern uint16_t entry_checksum;
/// Number of decoded values in the last entry read; a double, so it cannot overflow.
extern double entry_length;

/// Reads one entry's data, from right after its ESC F, through the decoder,
/// setting entry_checksum and entry_length afresh. An escaped byte counts
/// once with its decoded value, in full even above 255. Returns the negative
/// decoder result that ended the data. Each value counted is also given to
/// `on_value` when there is one, in order.
int read_entry_data(ByteSource& source, const std::function<void(int value)>& on_value = {});

#endif  // Z88IE_CATALOG_ENTRY_DATA_H_
