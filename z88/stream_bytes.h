#ifndef Z88IE_Z88_STREAM_BYTES_H_
#define Z88IE_Z88_STREAM_BYTES_H_

/// The bytes of the Z88's Import/Export stream, which is also the batch
/// file's format:
///   ESC N name ESC F data ESC E   one file
///   ESC Z                         end of the batch (may also end a file's data)
///   ESC B h l                     one data byte as two upper-case hex digits

constexpr int ESC = 0x1B;
constexpr int CR = 0x0D;
constexpr int LF = 0x0A;

/// The letters that follow ESC.
constexpr int START_OF_NAME = 'N';
constexpr int START_OF_DATA = 'F';
constexpr int END_OF_DATA = 'E';
constexpr int END_OF_STREAM = 'Z';
constexpr int ESCAPED_BYTE = 'B';

/// The software handshake bytes, which the Z88 (with Xon/Xoff Yes) also
/// leaves on the line between files.
constexpr int XON = 0x11;
constexpr int XOFF = 0x13;

/// What the Z88 puts on the line when it is switched on.
constexpr char kPowerUp[] = "\xFF\x11";

/// Whether `byte` is one the Z88 sends outside any file: XON, XOFF, or the
/// first byte of its power-up. Such bytes start no file and no printout.
constexpr bool sent_outside_files(int byte) {
  return byte == XON || byte == XOFF || byte == static_cast<unsigned char>(kPowerUp[0]);
}

/// Bits a byte takes on the line: a start bit, eight data bits and a stop
/// bit (8N1, no parity), so 9600 baud carries 960 bytes a second.
constexpr int kBitsPerByte = 10;

#endif  // Z88IE_Z88_STREAM_BYTES_H_
