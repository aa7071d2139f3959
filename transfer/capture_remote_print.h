#ifndef Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_
#define Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_

/// Stores the Z88's printer output in "z88print.prn" until ESC ESC.
int capture_remote_print();

#endif  // Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_
