#ifndef Z88IE_SIM_Z88_DECODER_H_
#define Z88IE_SIM_Z88_DECODER_H_

#include <cstddef>
#include <string>
#include <vector>

#include "link/byte_source.h"

namespace z88sim {

/// The longest name the Z88 takes after ESC N.
constexpr size_t kMaxNameLength = 50;

/// The popdown's two ways of receiving.
enum class ReceiveMode {
  kSingle,  ///< Receive: one file, ending at ESC E or ESC Z
  kBatch,   ///< Batch receive: files until ESC Z
};

/// How a receive ended.
enum class ReceiveEnd {
  kFileEnded,   ///< a single receive met ESC E
  kBatchEnded,  ///< ESC Z
  kDataError,   ///< the stream broke the format; `error` says how
  kLineClosed,  ///< the line ended before the exchange did
};

/// One file that arrived whole.
struct ReceivedFile {
  std::string name;
  std::string data;
  /// Bytes of the file's name or data that came with bit 7 set and were
  /// taken without it: the file as sent cannot have survived.
  size_t masked_bytes = 0;
};

struct ReceiveResult {
  std::vector<ReceivedFile> files;
  ReceiveEnd end = ReceiveEnd::kLineClosed;
  std::string error;
};

/// Receives as the Z88 does: every byte masked to 7 bits, the letter after
/// ESC taken in either case, data before the first ESC N discarded, a name
/// of at most 50 bytes closed by ESC F, ESC B with two hex digits of either
/// case. Only files that arrived whole are returned.
ReceiveResult receive_z88_stream(ByteSource& line, ReceiveMode mode);

}  // namespace z88sim

#endif  // Z88IE_SIM_Z88_DECODER_H_
