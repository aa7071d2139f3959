#ifndef Z88IE_TRANSFER_SEND_SINGLE_FILE_H_
#define Z88IE_TRANSFER_SEND_SINGLE_FILE_H_

/// Sends one host file to the Z88; mode 0 text, 1 binary.
int send_single_file(int mode);

#endif  // Z88IE_TRANSFER_SEND_SINGLE_FILE_H_
