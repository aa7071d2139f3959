#ifndef Z88IE_TRANSFER_TRANSFER_MODE_H_
#define Z88IE_TRANSFER_TRANSFER_MODE_H_

/// The `mode` argument of the single-file operations. Text carries the
/// host's text convention (host_text.h): line ends are converted, and a
/// send escapes ESC alone. Binary stores and reads every byte unchanged,
/// but a send escapes each byte below 0x20, ESC among them, as ESC B h l.
/// In both, a send escapes the bytes above 0x7F too while the line carries
/// 7 bits (TransferState::seven_bit_link).
constexpr int kTextMode = 0;
constexpr int kBinaryMode = 1;

#endif  // Z88IE_TRANSFER_TRANSFER_MODE_H_
