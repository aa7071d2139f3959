#ifndef Z88IE_TRANSFER_SEND_BATCH_H_
#define Z88IE_TRANSFER_SEND_BATCH_H_

/// Sends a batch file back to the Z88.
int send_batch();

#endif  // Z88IE_TRANSFER_SEND_BATCH_H_
