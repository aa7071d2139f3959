#ifndef Z88IE_LAUNCHER_MODEM_LINES_H_
#define Z88IE_LAUNCHER_MODEM_LINES_H_

#include "check/modem_lines.h"

/// Reads the modem status lines of the terminal `fd`.
ModemLines read_modem_lines(int fd);

#endif  // Z88IE_LAUNCHER_MODEM_LINES_H_
