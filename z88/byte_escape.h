#ifndef Z88IE_Z88_BYTE_ESCAPE_H_
#define Z88IE_Z88_BYTE_ESCAPE_H_

#include <string>

/// Bytes in one escaped data byte: ESC, B and two hex digits.
constexpr int kEscapedByteLength = 4;

/// Fills `sequence` with ESC B and the two upper-case hex digits of `byte`
/// (0-255), the one form of an escaped byte in the stream.
void escape_byte(int byte, unsigned char sequence[kEscapedByteLength]);

/// Whether the Z88 sends `byte` as it is in a name or in data: printable
/// ASCII (0x20-0x7E), CR, LF and TAB. It escapes every other byte.
constexpr bool z88_sends_plain(int byte) {
  return (byte >= 0x20 && byte <= 0x7E) || byte == 0x0D || byte == 0x0A || byte == '\t';
}

/// Appends `byte` as the Z88 sends it: plain, or escaped.
void append_as_z88_sends(std::string& out, unsigned char byte);

#endif  // Z88IE_Z88_BYTE_ESCAPE_H_
