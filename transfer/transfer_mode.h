#ifndef Z88IE_TRANSFER_TRANSFER_MODE_H_
#define Z88IE_TRANSFER_TRANSFER_MODE_H_

/// The `mode` argument of the single-file operations: text converts line
/// ends and escapes only ESC, binary moves every byte as it is.
constexpr int kTextMode = 0;
constexpr int kBinaryMode = 1;

#endif  // Z88IE_TRANSFER_TRANSFER_MODE_H_
