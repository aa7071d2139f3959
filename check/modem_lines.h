#ifndef Z88IE_CHECK_MODEM_LINES_H_
#define Z88IE_CHECK_MODEM_LINES_H_

#include <string>
#include <vector>

#include "process/line_flow.h"

/// The modem status lines as the host sees them. Each system reads them in
/// its own way; what they mean for a Z88 is the same everywhere.
struct ModemLines {
  /// False for a device that has none, such as a pseudo-terminal.
  bool present = false;
  bool cts = false;
  bool dsr = false;
  bool dcd = false;
};

/// What `lines` mean for a Z88 on a line run with `flow`: the lines of text
/// to show, each under 80 columns.
std::vector<std::string> describe_modem_lines(const ModemLines& lines, Flow flow);

#endif  // Z88IE_CHECK_MODEM_LINES_H_
