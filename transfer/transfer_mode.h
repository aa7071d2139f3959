#ifndef Z88IE_TRANSFER_TRANSFER_MODE_H_
#define Z88IE_TRANSFER_TRANSFER_MODE_H_

/// The `mode` argument of the single-file operations: text converts line
/// ends and escapes only ESC, binary moves every byte as it is.
constexpr int kTextMode = 0;
constexpr int kBinaryMode = 1;

/// The transfer option: 1 when the line carries 7 bits, so the senders
/// escape data bytes above 0x7F; 0 when all 8 bits pass. Set to 1 at start,
/// changed only on the option screen, never saved.
extern int seven_bit_link;

#endif  // Z88IE_TRANSFER_TRANSFER_MODE_H_
