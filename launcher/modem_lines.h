#ifndef Z88IE_LAUNCHER_MODEM_LINES_H_
#define Z88IE_LAUNCHER_MODEM_LINES_H_

#include <string>
#include <vector>

#include "launcher/options.h"

/// The modem status lines as the host sees them.
struct ModemLines {
  /// False for a device that has none, such as a pseudo-terminal.
  bool present = false;
  bool cts = false;
  bool dsr = false;
  bool dcd = false;
};

/// Reads the modem status lines of the terminal `fd`.
ModemLines read_modem_lines(int fd);

/// What `lines` mean for a Z88 on a line run with `flow`: the lines of text
/// to show, each under 80 columns.
std::vector<std::string> describe_modem_lines(const ModemLines& lines, Flow flow);

#endif  // Z88IE_LAUNCHER_MODEM_LINES_H_
