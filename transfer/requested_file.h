#ifndef Z88IE_TRANSFER_REQUESTED_FILE_H_
#define Z88IE_TRANSFER_REQUESTED_FILE_H_

#include "codec/stream.h"
#include "transfer/transfer_request.h"

/// Puts the host file of a transfer in `name` (the state's host_file_name):
/// the request's, or a word typed at the prompt. Returns false when the typed word asks to go
/// back (see asks_way_back); otherwise `whole` says whether the name fitted,
/// as a name cut short would name another file.
bool take_requested_file(const TransferRequest& request, char (&name)[kNameBufferSize],
                         bool* whole);

#endif  // Z88IE_TRANSFER_REQUESTED_FILE_H_
