#ifndef Z88IE_TRANSFER_BATCH_COMPARISON_H_
#define Z88IE_TRANSFER_BATCH_COMPARISON_H_

#include <string>

#include "codec/batch_contents.h"

/// What a capture that is about to replace the file `name` says of the one
/// it replaces, for the end of its summary: "; against the old one: 1 new,
/// 0 changed, 4 gone", compared as z88batch diff compares (see
/// compare_contents), when that file is a whole batch as the strict
/// reading takes it; "; the old one was no batch file" when it is not. The
/// old file is read in blocks, and only when it is a regular file (a link
/// of the name is not followed).
std::string against_the_old_one(const std::string& name, const BatchContents& captured);

#endif  // Z88IE_TRANSFER_BATCH_COMPARISON_H_
