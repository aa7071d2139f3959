#ifndef Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_
#define Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_

/// Receives one file from the Z88 into the current directory; mode 0 text, 1 binary.
int receive_single_file(int mode);

#endif  // Z88IE_TRANSFER_RECEIVE_SINGLE_FILE_H_
