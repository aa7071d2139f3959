#ifndef Z88IE_TRANSFER_CAPTURE_BATCH_H_
#define Z88IE_TRANSFER_CAPTURE_BATCH_H_

/// Stores a whole batch sent by the Z88, raw, in a host batch file.
int capture_batch();

#endif  // Z88IE_TRANSFER_CAPTURE_BATCH_H_
