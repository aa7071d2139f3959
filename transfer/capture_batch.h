#ifndef Z88IE_TRANSFER_CAPTURE_BATCH_H_
#define Z88IE_TRANSFER_CAPTURE_BATCH_H_

#include "transfer/transfer_outcome.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"

/// Asks for a batch file name (into `state`'s host_file_name) and stores everything the Z88 sends,
/// raw, up to and including the first ESC Z that stands as a unit (ESC pairs with the byte after
/// it, so ESC ESC Z does not end it). The file is written as OutputFile says: an existing one is
/// replaced only by a batch that reached its ESC Z. Errors: 100 the file cannot be created (or the
/// name typed is longer than the prompt keeps), 101 a write fails (shown once the rest of the batch
/// has been read and dropped, see discard_rest_of_send), 102 the close fails, 104 the line ends
/// before ESC Z (a new file keeps what came), 105 the batch breaks the stream's rules (see
/// StreamCheck; a file whose data end at ESC Z is cut short): a file of that name stays, and the
/// capture is kept beside it, under the name with
/// ".damaged" added (or ".damaged.1" and on, when that cannot be written; or nowhere, which the
/// details say), 106 the batch holds no file: a file of that name stays (with none, the empty
/// batch is stored and no error shown unless `request` asks for one). What follows the ESC Z stays
/// on the line. A name that begins with Esc returns at once; on a terminal the capture shows its
/// progress. `request` may name the file (no prompt) and leave the screen alone. Returns what it
/// did: done with the files and bytes stored, failed with the first error, or cancelled at Esc
/// before the Z88 began.
TransferOutcome capture_batch(TransferState& state, const TransferRequest& request = {});

#endif  // Z88IE_TRANSFER_CAPTURE_BATCH_H_
