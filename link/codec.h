#ifndef Z88IE_LINK_CODEC_H_
#define Z88IE_LINK_CODEC_H_

#include "link/byte_source.h"
#include "link/stream.h"

/// Writes `byte` (0-255) to the line as ESC B and two upper-case hex digits.
/// Stops at the first byte that cannot be written. Returns 0, or -1 then.
int send_escaped_byte(int byte);

/// Bytes in one escaped data byte: ESC, B and two hex digits.
constexpr int kEscapedByteLength = 4;

/// Fills `sequence` with the escape that carries `byte` (0-255), as
/// send_escaped_byte puts it on the line, for writers of the stream that
/// are not the line.
void escape_byte(int byte, unsigned char sequence[kEscapedByteLength]);

/// The next data byte of a file's data (0-255), or a negative result:
/// END_OF_FILE at ESC E or the end of the source, END_OF_BATCH at ESC Z,
/// BAD_ESCAPE after reporting error 200 for any other byte after ESC (or the
/// source ending inside an escape). ESC B digits are not checked: each is
/// taken as byte - '0', less 7 more above 9, and the sum returned as it is.
int next_decoded_byte(ByteSource& source);

/// Reads a name up to its closing ESC (called right after ESC N) into
/// header_name, keeping at most 255 bytes, and sets host_file_name to the
/// part after the last '/'. The name also ends where the source ends.
void read_header_name(ByteSource& source);

/// The value an ESC B digit stands for, by the unchecked rule above.
int escaped_digit_value(int digit);

#endif  // Z88IE_LINK_CODEC_H_
