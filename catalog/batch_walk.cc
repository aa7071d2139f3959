#include "catalog/batch_walk.h"

#include "catalog/entry_data.h"
#include "link/codec/codec.h"
#include "link/codec/stream.h"
#include "shell/errors/error_codes.h"

namespace {

// Skips to the next ESC; false when the source ends first.
bool skip_to_escape(ByteSource& source) {
  for (int c = source.take(); c >= 0; c = source.take()) {
    if (c == ESC) return true;
  }
  return false;
}

}  // namespace

int walk_batch_file(ByteSource& source, const BatchEntryHandler& on_entry, BatchTotals& totals,
                    const BatchDataHandler& on_data) {
  totals = BatchTotals{};
  for (;;) {
    if (!skip_to_escape(source)) return kBadBatchStructure;
    // Whatever follows the ESC is consumed: after ESC ESC the scan resumes
    // past the second ESC, so ESC ESC Z does not end the batch.
    const int sequence = source.take();
    if (sequence == END_OF_STREAM) return 0;
    if (sequence != START_OF_NAME) continue;
    read_header_name(source);
    if (source.take() != START_OF_DATA) return kBadNameTerminator;
    const int data_end = on_data ? read_entry_data(source,
                                                   [&](const int* values, size_t count) {
                                                     on_data(header_name, values, count);
                                                   })
                                 : read_entry_data(source);
    ++totals.entries;
    totals.checksum = static_cast<uint16_t>(totals.checksum + entry_checksum);
    totals.length += entry_length;
    on_entry(BatchEntry{header_name, entry_checksum, entry_length, data_end});
  }
}
