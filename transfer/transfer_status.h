#ifndef Z88IE_TRANSFER_TRANSFER_STATUS_H_
#define Z88IE_TRANSFER_TRANSFER_STATUS_H_

#include <string>
#include <string_view>

#include "console/status_line.h"

/// What the status line says during and after each transfer. The texts are
/// built here, in one place, from the figures the transfers keep.

/// A, C: the Z88's name of the file, the bytes stored so far, the rate.
StatusForms receive_progress(std::string_view z88_name, long long bytes, double seconds);

/// B, D, G: the host file, the bytes sent of its size, the share, and the
/// time left at the pace the line has kept so far.
StatusForms send_progress(std::string_view name, long long bytes, long long size, double seconds);

/// F: the number of the file coming in (the files begun so far, 0 before
/// the first), its name, and the bytes of the batch stored so far.
StatusForms capture_progress(long long files, std::string_view z88_name, long long bytes);

/// E: the bytes of printer output stored so far.
StatusForms print_progress(long long bytes);

/// B, D: the countdown before the send, with what to do on the Z88, and a
/// warning when the Z88 cannot store the name as typed (see name_warning).
/// With `keys_taken`, also that Enter sends at once and Esc cancels, where
/// the width leaves room for it.
StatusForms send_countdown(std::string_view name, int seconds_left, bool keys_taken = false);

/// G: the countdown before a batch send, likewise, and a warning when the
/// file is no whole batch, with its first `fault` where the width leaves
/// room (see batch_file_fault).
StatusForms batch_countdown(int seconds_left, bool keys_taken = false, std::string_view fault = {});

/// What the Z88's Receive will do with `name` if it cannot store it as
/// typed: keep only the part before a character it does not take, or refuse
/// it as "Bad filename" or "Poor data received". Empty when it stores it.
std::string name_warning(std::string_view name);

/// The menu's status line after a transfer that ended well: what was done,
/// with the host file's name, the bytes and, for a batch, the files (or
/// that it holds none).
StatusForms received_summary(std::string_view name, long long bytes);
StatusForms sent_summary(std::string_view name, long long bytes);
/// A capture's `comparison` with the file it replaced (see
/// against_the_old_one) ends its fullest forms, its counts alone narrower
/// ones.
StatusForms capture_summary(long long files, long long bytes, std::string_view name,
                            std::string_view comparison = {});
StatusForms batch_send_summary(long long files, long long bytes, std::string_view name);
StatusForms print_summary(long long bytes, std::string_view name);

#endif  // Z88IE_TRANSFER_TRANSFER_STATUS_H_
