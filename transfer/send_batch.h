#ifndef Z88IE_TRANSFER_SEND_BATCH_H_
#define Z88IE_TRANSFER_SEND_BATCH_H_

#include "transfer/transfer_outcome.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"

/// Asks for a batch file name (into `state`'s host_file_name), pauses kBatchSendPauseSeconds for
/// the Z88 to get ready, then sends the file byte for byte up to and including the Z of its first
/// ESC Z (all of it when it has none). On a 7-bit line (`state`'s seven_bit_link) bytes above 0x7F
/// go as ESC B h l. Errors: 300 the file cannot be opened, 301 the line fails. A name that begins
/// with Esc returns at once; on a terminal the pause counts down and the send shows its progress.
/// `request` may name the file (no prompt) and the pause, and leave the screen alone. Returns what
/// it did: done with the files and bytes sent, failed, or cancelled at Esc.
TransferOutcome send_batch(TransferState& state, const TransferRequest& request = {});

#endif  // Z88IE_TRANSFER_SEND_BATCH_H_
