#include "catalog/batch_walk.h"

#include "catalog/entry_data.h"
#include "codec/codec.h"
#include "codec/stream.h"
#include "errors/error_codes.h"
#include "z88/stream_escapes.h"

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
  HeaderBuffers names;
  EntryData entry;
  for (;;) {
    if (!skip_to_escape(source)) return kBadBatchStructure;
    // Whatever follows the ESC is consumed: after ESC ESC the scan resumes
    // past the second ESC, so ESC ESC Z does not end the batch.
    const Escape sequence = escape_between_files(source.take());
    if (sequence == Escape::kEndOfBatch) return 0;
    if (sequence != Escape::kName) continue;
    read_header_name(source, names);
    if (source.take() != START_OF_DATA) return kBadNameTerminator;
    const int data_end = on_data ? read_entry_data(source, entry,
                                                   [&](const int* values, size_t count) {
                                                     on_data(names, values, count);
                                                   })
                                 : read_entry_data(source, entry);
    ++totals.entries;
    totals.checksum = static_cast<uint16_t>(totals.checksum + entry.entry_checksum);
    totals.length += entry.entry_length;
    on_entry(BatchEntry{names.header_name, names.host_file_name, entry.entry_checksum,
                        entry.entry_length, data_end});
  }
}
