#ifndef Z88IE_TRANSFER_SILENCE_H_
#define Z88IE_TRANSFER_SILENCE_H_

#include "transfer/transfer_outcome.h"

/// A receive that gives up on a silent Z88 (z88ie's commands with
/// --timeout) before anything of a transfer came: nothing was begun, so
/// nothing is kept, and the error says the Z88 sent nothing rather than
/// that something ended.

/// Whether `byte` is one the Z88 puts on the line outside any transfer: the
/// handshake's XON and XOFF, and the FF it sends when switched on. They do
/// not begin a transfer.
bool is_idle_byte(int byte);

/// Whether the line failed by falling silent after only idle bytes (see
/// is_idle_byte) came, `began` telling whether anything else did.
bool nothing_came(bool began);

/// Error 700, its details the silence ("nothing from the Z88 for 5 s"),
/// naming no file: none was made. `outcome` fails with it.
void report_nothing_received(TransferOutcome& outcome);

#endif  // Z88IE_TRANSFER_SILENCE_H_
