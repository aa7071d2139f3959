#ifndef Z88IE_SIM_Z88_DECODER_H_
#define Z88IE_SIM_Z88_DECODER_H_

#include <cstddef>
#include <string>

#include "codec/byte_source.h"

namespace z88sim {

/// The popdown's two ways of receiving.
enum class ReceiveMode {
  kSingle,  ///< Receive: one file, ending at ESC E or ESC Z
  kBatch,   ///< Batch receive: files until ESC Z
};

/// How a receive ended.
enum class ReceiveEnd {
  kFileEnded,    ///< a single receive met ESC E
  kBatchEnded,   ///< ESC Z
  kDataError,    ///< the stream broke the format; `error` says how
  kLineClosed,   ///< the line ended before the exchange did
  kRefused,      ///< a name was refused (FileTaker::take_name); `error` holds it
  kNameTooLong,  ///< a name of 50 characters or more, `error` as far as it was read:
                 ///< the Z88's "Poor data received"
  kEndOfFile,    ///< a Batch receive met ESC E before a name: the Z88's "End of file"
};

/// One file that arrived whole.
struct ReceivedFile {
  std::string name;
  std::string data;
  /// Bytes of the file's name or data that came with bit 7 set and were
  /// taken without it: the file as sent cannot have survived.
  size_t masked_bytes = 0;
};

/// What a receive does with each file as it comes.
class FileTaker {
 public:
  virtual ~FileTaker() = default;
  /// A file's name has come, and ESC F after it. False refuses it, as the
  /// Z88 refuses a name it cannot store: the receive ends at once, and the
  /// file's data and all after it stay on the line for the next choice.
  virtual bool take_name(const std::string& name) = 0;
  /// The file whose name was taken has come whole (ESC E, or ESC Z).
  virtual void take_file(ReceivedFile file) = 0;
};

struct ReceiveResult {
  ReceiveEnd end = ReceiveEnd::kLineClosed;
  std::string error;
};

/// Receives as the Z88 does: every byte masked to 7 bits, the letter after
/// ESC taken in either case, data before the first ESC N discarded (ESC E
/// there ends a Batch receive), a name closed by ESC F, ESC B with two hex
/// digits of either case. A name is read no further than its 50th
/// character: one of 50 or more ends the receive. Each file goes to `taker`.
ReceiveResult receive_z88_stream(ByteSource& line, ReceiveMode mode, FileTaker& taker);

}  // namespace z88sim

#endif  // Z88IE_SIM_Z88_DECODER_H_
