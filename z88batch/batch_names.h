#ifndef Z88IE_Z88BATCH_BATCH_NAMES_H_
#define Z88IE_Z88BATCH_BATCH_NAMES_H_

#include <string>
#include <vector>

/// How a batch is read: as key H reads it, or as list reads it, with its
/// first damage an error too (see DamageReport).
enum class BatchReading { kAsKeyH, kStrict };

/// The names of the entries of the batch file `batch`, in order, walked as
/// key H walks it. Every error key H would show (and read strictly, the
/// batch's damage) goes to standard error; false then (or when the file
/// cannot be read), with the names found before the fault.
bool read_batch_names(const std::string& batch, std::vector<std::string>& names,
                      BatchReading reading = BatchReading::kAsKeyH);

#endif  // Z88IE_Z88BATCH_BATCH_NAMES_H_
