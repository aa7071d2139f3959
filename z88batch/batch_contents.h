#ifndef Z88IE_Z88BATCH_BATCH_CONTENTS_H_
#define Z88IE_Z88BATCH_BATCH_CONTENTS_H_

#include <string>

#include "codec/batch_contents.h"

/// Reads `batch` into `contents`. False, with the reason on standard error,
/// when it cannot be read through to its end: it cannot be opened or read,
/// the walk meets a fault key H reports, the batch is damaged as list reads
/// it, or an entry's data hold a malformed escape (what it stands for is
/// not known) or do not end as a file's do.
bool read_batch_contents(const std::string& batch, BatchContents& contents);

#endif  // Z88IE_Z88BATCH_BATCH_CONTENTS_H_
