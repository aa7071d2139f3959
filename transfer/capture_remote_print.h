#ifndef Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_
#define Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_

/// Stores the Z88's printer output in "z88print.prn" (replaced each time)
/// byte for byte, ESC sequences included, until ESC ESC arrives; those two
/// are not stored. Returns 0 when ESC ESC ended it and every byte was stored,
/// -1 after an error: 600 the file cannot be created, 601 the line ended
/// (what came before is kept), 602 the file cannot be closed, 603 a byte
/// could not be written (reported once, after the line has been read up to
/// ESC ESC or its end).
int capture_remote_print();

#endif  // Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_
