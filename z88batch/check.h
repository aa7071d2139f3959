#ifndef Z88IE_Z88BATCH_CHECK_H_
#define Z88IE_Z88BATCH_CHECK_H_

#include <string>

/// `z88batch check`: whether a Batch receive of the batch file `batch` onto
/// a Z88 whose Default device is `device`, with the folders it needs made,
/// stores every file under its name. For each file it does not, one line
/// "NAME<TAB>WHAT THE Z88 DOES", saying whether the restore ends there.
/// Returns 0 when there is no such file, else 1.
int check_batch(const std::string& batch, const std::string& device);

#endif  // Z88IE_Z88BATCH_CHECK_H_
