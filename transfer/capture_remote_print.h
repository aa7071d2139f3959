#ifndef Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_
#define Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_

#include "transfer/transfer_outcome.h"
#include "transfer/transfer_request.h"

/// Stores the Z88's printer output in "z88print.prn" byte for byte, ESC
/// sequences included, until ESC ESC arrives; those two are not stored. The
/// file is written as OutputFile says: an earlier capture is replaced
/// (a link of the name too, never followed) only by one that reached its
/// ESC ESC with every byte stored. Returns done when ESC ESC ended it and every byte was
/// stored, cancelled at Esc before the printout began, failed after an error: 600 the file cannot
/// be created, 601 the line ended (a new file keeps what came before), 602 the file cannot be
/// closed, 603 a byte could not be written (reported once, after the rest of the printout has been
/// read and dropped, see discard_rest_of_send). `request` may name another file than z88print.prn
/// and leave the screen alone.
TransferOutcome capture_remote_print(const TransferRequest& request = {});

#endif  // Z88IE_TRANSFER_CAPTURE_REMOTE_PRINT_H_
