#ifndef Z88IE_Z88BATCH_BATCH_READING_H_
#define Z88IE_Z88BATCH_BATCH_READING_H_

#include <functional>
#include <string>

#include "catalog/batch_walk.h"
#include "z88batch/batch_input.h"

/// Called once per entry, after its data have been read; `input` tells how
/// they ended and whether they held a malformed escape.
using BatchReadingHandler = std::function<void(const BatchEntry& entry, BatchInput& input)>;

/// Opens the batch file `batch` and walks it as key H walks it (see
/// walk_batch_file), each entry to `on_entry` and, with `on_data`, its data
/// values to `on_data`, and reads it strictly as list does. Every error key
/// H would show, the batch's damage (see DamageReport), and a file that
/// cannot be opened or read, goes to standard error about `batch`; false
/// then, true when the walk reached ESC Z without one.
bool read_batch_file(const std::string& batch, const BatchReadingHandler& on_entry,
                     const BatchDataHandler& on_data = {});

#endif  // Z88IE_Z88BATCH_BATCH_READING_H_
