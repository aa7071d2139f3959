#ifndef Z88IE_CHECK_DIALOGUE_H_
#define Z88IE_CHECK_DIALOGUE_H_

#include <string>

#include "check/listening_source.h"
#include "check/modem_lines.h"
#include "process/line_flow.h"

/// What the line check says, the same on every system, in plain lines on
/// standard output (without menu or screen clearing, so that it also
/// serves a script), each written out at once.

/// How long the Z88 is given to start a send, in milliseconds: a minute,
/// which the tests shorten through Z88IE_SERIAL_TEST_CHECK_MS.
long check_time_limit_ms();

/// Says how `device` is set up and what its modem lines `lines` mean.
void say_line_set_up(const std::string& device, long baud, Flow flow, const ModemLines& lines);

/// Asks the user to send a file from the Z88 within `limit_ms`.
void ask_for_a_file(long limit_ms);

/// What report_what_came returns when a signal ended the listening: the
/// program knows which one, and ends with its status.
constexpr int kCheckEndedBySignal = -1;

/// Listens on `line` for what the Z88 sends and says what it was, letting
/// the Z88 finish a file it has started. Returns the exit status: 0 when a
/// file's header arrived, 1 otherwise, or kCheckEndedBySignal.
int report_what_came(ListeningSource& line, long baud);

#endif  // Z88IE_CHECK_DIALOGUE_H_
