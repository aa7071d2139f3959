#ifndef Z88IE_TRANSFER_REST_OF_SEND_H_
#define Z88IE_TRANSFER_REST_OF_SEND_H_

#include "codec/byte_source.h"

/// What the Z88 is still sending when a receive fails before its end, named
/// by what ends it.
enum class RestOfSend {
  kFile,      ///< a file's data (keys A and C): up to ESC E, or ESC Z
  kBatch,     ///< a batch (key F): up to ESC Z
  kPrintout,  ///< printer output (key E): up to ESC ESC
};

/// The one rule of every receive that fails while the Z88 is still sending
/// (a file that cannot be made, a write that fails): the rest of what it
/// sends is read from `line` and dropped, up to and including the unit that
/// ends `rest`, or until the line ends. Only then does the receive show its
/// error: the Z88 finishes its Send instead of waiting on a full line, and
/// the next operation starts at what follows, not in the middle of data. As
/// in every unit of the stream, an ESC pairs with the byte after it, so ESC
/// ESC Z does not end a batch. Nothing past the end is read. A signal ends
/// the program meanwhile, as in every wait for the line. On a terminal the
/// status line says meanwhile that the rest is read so that the Z88 can
/// finish, with the bytes dropped so far. Returns true at
/// the end, false when the line ended first.
bool discard_rest_of_send(ByteSource& line, RestOfSend rest);

#endif  // Z88IE_TRANSFER_REST_OF_SEND_H_
