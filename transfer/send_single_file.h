#ifndef Z88IE_TRANSFER_SEND_SINGLE_FILE_H_
#define Z88IE_TRANSFER_SEND_SINGLE_FILE_H_

#include "transfer/transfer_outcome.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"

/// Sends one host file to the Z88; `mode` kTextMode or kBinaryMode, and
/// `state`'s seven_bit_link in force. Asks for the file name (into `state`'s
/// host_file_name), waits kSendPauseSeconds for the Z88 to be readied, then sends ESC N, the
/// name as typed, ESC F, the data and ESC Z. Text goes in lines of at most
/// 511 characters, each ended by CR; in binary, bytes below 0x20 are always
/// escaped. Bytes above 0x7F are escaped on a 7-bit line, and ESC always.
/// A name that begins with Esc (see asks_way_back) returns at once. On a
/// terminal the pause counts down and the send shows its progress (see
/// transfer_status.h). Returns done with the file's name and size when sent,
/// cancelled when given up at Esc, failed after error 401 (cannot open),
/// 403 (the line failed; the send stops there) or 402 (cannot close).
/// `request` may name the file (no prompt), the pause and the Z88's name,
/// and leave the screen alone.
TransferOutcome send_single_file(TransferState& state, int mode,
                                 const TransferRequest& request = {});

#endif  // Z88IE_TRANSFER_SEND_SINGLE_FILE_H_
