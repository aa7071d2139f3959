#ifndef Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_
#define Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_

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
/// Returns the negative decoder result that ended the data, or -1 when it
/// stopped before the data or dropped the rest; every failure has been
/// reported by then. On a terminal the receive shows its progress, and one
/// that ended well is named under the menu that follows. `request` may
/// store LF line ends, refuse to replace a file and leave the screen alone.
int receive_single_file(TransferState& state, int mode, const TransferRequest& request = {});

/// Skips line bytes up to the first ESC and requires N after it. Returns 0
/// when ESC N has been read, or -1 after reporting 500 (the line ended before
/// an ESC), 700 (it fell silent with nothing but idle bytes: see
/// is_idle_byte) or 501 (another byte followed the ESC).
int wait_for_header();

#endif  // Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_
