#ifndef Z88IE_Z88BATCH_DIFF_H_
#define Z88IE_Z88BATCH_DIFF_H_

#include <string>

/// The exit status of `z88batch diff` when the comparison could not be
/// made, as cmp and diff have it: 1 stands for "they differ".
constexpr int kDiffTrouble = 2;

/// `z88batch diff`: compares what the batch files `old_batch` and
/// `new_batch` hold (see BatchContents) and prints, in the byte order of
/// the names, "+ NAME" for each file only NEW holds, "- NAME" for each only
/// OLD holds and "M NAME" for each whose data differ. Names are compared as
/// they stand, shown as list shows them. Prints nothing when either batch
/// cannot be read through. Returns 0 when they hold the same, 1 when they
/// differ, kDiffTrouble otherwise.
int diff_batches(const std::string& old_batch, const std::string& new_batch);

#endif  // Z88IE_Z88BATCH_DIFF_H_
