#ifndef Z88IE_SHELL_PORT_CHECK_H_
#define Z88IE_SHELL_PORT_CHECK_H_

#include <string>

#include "platform/com_port.h"
#include "process/line_flow.h"

/// z88ie COMn --check on Windows, where z88ie opens its port itself: the
/// check z88ie-serial --check makes elsewhere, saying the same. Only
/// Windows builds it (port_check_win32.cc).

/// The port's form of `flow`.
PortFlow com_port_flow(Flow flow);

/// Checks whether a Z88 talks on the COM port `fd`, opened as `name`: sets
/// it up at `baud` with `flow` as a run does, says what its modem lines
/// are, asks the user to send a file from the Z88, says what arrived, and
/// puts the port's settings back. Returns the exit status: 0 when a file's
/// header arrived, 1 otherwise. Ctrl-C ends the program from within, the
/// port put back, with the status a signal gives.
int check_com_port(int fd, const std::string& name, long baud, Flow flow);

#endif  // Z88IE_SHELL_PORT_CHECK_H_
