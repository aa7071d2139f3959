#ifndef Z88IE_TRANSFER_RECEIVED_DATA_H_
#define Z88IE_TRANSFER_RECEIVED_DATA_H_

#include <stdio.h>

#include "transfer/transfer_mode.h"

/// Stores one decoded data value (see next_decoded_byte) in a host file
/// opened in binary mode. In kTextMode a value of exactly CR, and every LF,
/// become a host line end; otherwise the low 8 bits are stored. Returns false
/// when the write failed. With `lf_line_ends` a text line end is LF alone.
bool store_received_value(int value, int mode, FILE* file, bool lf_line_ends = false);

#endif  // Z88IE_TRANSFER_RECEIVED_DATA_H_
