#ifndef Z88IE_Z88BATCH_BATCH_NAMES_H_
#define Z88IE_Z88BATCH_BATCH_NAMES_H_

#include <string>
#include <vector>

/// The names of the entries of the batch file `batch`, in order, walked as
/// key H walks it. Every error key H would show goes to standard error;
/// false then (or when the file cannot be read), with the names found before
/// the fault.
bool read_batch_names(const std::string& batch, std::vector<std::string>& names);

#endif  // Z88IE_Z88BATCH_BATCH_NAMES_H_
