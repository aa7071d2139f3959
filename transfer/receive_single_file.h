#ifndef Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_
#define Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_

#include "transfer/transfer_outcome.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"

/// Receives one file from the Z88 into the current directory, its name read
/// into `state`'s header buffers; `mode`
/// kTextMode (each CR or LF from the Z88 stored as CR LF) or kBinaryMode
/// (byte for byte).
/// Reads nothing from the line past that file's ESC E or ESC Z. When the
/// file cannot be made (400), a write fails (404) or the data hold ESC B
/// without two hex digits (200), the rest of its data is read and dropped
/// first (discard_rest_of_send), then the error shown.
/// Returns what it did: done with the host file's name and the bytes it
/// holds, failed with the first error (every failure has been reported by
/// then), or cancelled by Esc before the Z88 began. On a terminal the
/// receive shows its progress. `request` may store LF line ends, refuse to
/// replace a file and leave the screen alone.
TransferOutcome receive_single_file(TransferState& state, int mode,
                                    const TransferRequest& request = {});

/// Skips line bytes up to the first ESC and requires N after it. Returns
/// true when ESC N has been read; otherwise `outcome` has failed with 500
/// (the line ended before an ESC), 700 (it fell silent with nothing but
/// idle bytes: see is_idle_byte) or 501 (another byte followed the ESC).
bool wait_for_header(TransferOutcome& outcome);

#endif  // Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_
