#ifndef Z88IE_CATALOG_BATCH_WALK_H_
#define Z88IE_CATALOG_BATCH_WALK_H_

#include <cstdint>
#include <functional>

#include "codec/byte_source.h"
#include "codec/stream.h"

/// One file found in a batch file, as the walk reports it.
struct BatchEntry {
  const char* name;  ///< the whole name from its header, path included; valid during the call
  const char* host_file_name;  ///< the part of `name` after its last '/', as a receive splits it
  uint16_t checksum;           ///< sum of the decoded data, modulo 65536
  double length;               ///< number of decoded data values
  int data_end;                ///< the negative decoder result that ended the data
};

/// What a walk has counted so far.
struct BatchTotals {
  long long entries = 0;  ///< not limited to 16 bits: every entry is counted
  uint16_t checksum = 0;  ///< sum of the entry checksums, modulo 65536
  double length = 0;      ///< sum of the entry lengths
};

/// Called once per entry, after its data have been read.
using BatchEntryHandler = std::function<void(const BatchEntry&)>;

/// Called with the decoded data values of an entry, in order and in runs of
/// up to kValueRun, before the entry goes to the entry handler; `names` are
/// its header buffers, valid during the call. For a tool that takes the data
/// out, not only their figures.
using BatchDataHandler =
    std::function<void(const HeaderBuffers& names, const int* values, size_t count)>;

/// Walks a batch file from its start: skips bytes up to each ESC, takes
/// ESC N as an entry (name, ESC F, data) and ESC Z as the end, and passes
/// over any other ESC sequence. Each entry goes to `on_entry` and into
/// `totals`. Returns 0 at ESC Z, 200 when the source ends first, 201 when a
/// name is not followed by F. The walk itself writes nothing; a bad escape
/// inside data is still reported by the decoder. With `on_data` every
/// entry's data values go to it as they are read.
int walk_batch_file(ByteSource& source, const BatchEntryHandler& on_entry, BatchTotals& totals,
                    const BatchDataHandler& on_data = {});

#endif  // Z88IE_CATALOG_BATCH_WALK_H_
