#ifndef Z88IE_CODEC_STREAM_H_
#define Z88IE_CODEC_STREAM_H_

#include "z88/stream_bytes.h"

/// The host text convention's end of a file.
constexpr int CTRL_Z = 0x1A;

/// What next_decoded_byte returns besides data bytes (0-255). A malformed
/// ESC B sequence can yield other values, negative ones included.
constexpr int END_OF_FILE = -1;   ///< ESC E, or the source has ended
constexpr int END_OF_BATCH = -2;  ///< ESC Z
constexpr int BAD_ESCAPE = -3;    ///< any other byte after ESC; error 200 reported

/// Size of the name buffers: 255 characters and the terminating NUL. A
/// typed word goes straight into host_file_name, so it is also the size of
/// a prompt's word (kWordBufferSize), which read_word's parameter enforces.
constexpr int kNameBufferSize = 256;

/// The header buffers, which read_header_name fills. Each reader of a
/// stream has its own, so that no operation finds another's name in them.
struct HeaderBuffers {
  /// The name exactly as it came after ESC N (at most 255 bytes of it).
  char header_name[kNameBufferSize] = {};
  /// The host file name: a typed word, or the part of header_name after its
  /// last '/' (the whole name when it has none).
  char host_file_name[kNameBufferSize] = {};
};

#endif  // Z88IE_CODEC_STREAM_H_
