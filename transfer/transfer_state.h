#ifndef Z88IE_TRANSFER_TRANSFER_STATE_H_
#define Z88IE_TRANSFER_TRANSFER_STATE_H_

#include "codec/stream.h"
#include "transfer/transfer_mode.h"

/// What the operations over the line work with besides the line itself,
/// held by whoever runs them (z88ie's main menu) and handed to each: the
/// header buffers, which a prompt types the host file's name into and
/// read_header_name fills from a header, and the transfer option.
struct TransferState : HeaderBuffers {
  /// 1 when the line carries 7 bits, so the senders escape data bytes above
  /// 0x7F; 0 when all 8 bits pass. The menu sets it to 1 at start and only
  /// the option screen changes it; it is never saved.
  int seven_bit_link = 1;
};

#endif  // Z88IE_TRANSFER_TRANSFER_STATE_H_
