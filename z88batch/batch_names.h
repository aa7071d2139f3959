#ifndef Z88IE_Z88BATCH_BATCH_NAMES_H_
#define Z88IE_Z88BATCH_BATCH_NAMES_H_

#include <string>
#include <vector>

#include "z88batch/batch_reading.h"

/// An entry of a batch file, as a restore looks at it.
struct BatchName {
  std::string name;
  bool empty = false;  ///< its data hold no byte
};

/// The entries of the batch file `batch`, in order, walked as key H walks
/// it. Every error key H would show and the batch's damage go to standard
/// error (see read_batch_file); false then (or when the file cannot be
/// read), with the entries found before the fault.
bool read_batch_names(const std::string& batch, std::vector<BatchName>& names);

#endif  // Z88IE_Z88BATCH_BATCH_NAMES_H_
