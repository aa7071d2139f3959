#ifndef Z88IE_TRANSFER_RECEIVED_DATA_H_
#define Z88IE_TRANSFER_RECEIVED_DATA_H_

#include <stdio.h>

/// How received data are stored: as host text or byte for byte.
constexpr int kReceiveText = 0;
constexpr int kReceiveBinary = 1;

/// Stores one decoded data value (see next_decoded_byte) in a host file
/// opened in binary mode. In text mode a value of exactly CR, and every LF,
/// become a host line end; otherwise the low 8 bits are stored. Returns false
/// when the write failed.
bool store_received_value(int value, int mode, FILE* file);

#endif  // Z88IE_TRANSFER_RECEIVED_DATA_H_
