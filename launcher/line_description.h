#ifndef Z88IE_LAUNCHER_LINE_DESCRIPTION_H_
#define Z88IE_LAUNCHER_LINE_DESCRIPTION_H_

#include <string>

#include "launcher/options.h"

/// The line as the user set it up, in a few words: the device as named, the
/// speed, the flow control and any pacing ("/dev/ttyUSB0, 9600 baud,
/// RTS/CTS").
std::string describe_line(const LaunchOptions& options);

#endif  // Z88IE_LAUNCHER_LINE_DESCRIPTION_H_
