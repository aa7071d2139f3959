#ifndef Z88IE_PROCESS_LINE_FLOW_H_
#define Z88IE_PROCESS_LINE_FLOW_H_

#include <string>

/// How the line's flow is controlled: the RTS/CTS handshake (the Z88's
/// own), XON and XOFF characters, or nothing.
enum class Flow { kRtsCts, kXonXoff, kNone };

/// The name --flow takes for `flow`: "rtscts", "xonxoff" or "none".
const char* flow_name(Flow flow);

/// The line as the user set it up, in a few words, as the menu shows it:
/// the port as named, the speed, the flow control and any pacing
/// ("/dev/ttyUSB0, 9600 baud, RTS/CTS, 3 ms after each byte").
std::string line_description(const std::string& port, long baud, Flow flow, long char_delay_ms,
                             long line_delay_ms);

#endif  // Z88IE_PROCESS_LINE_FLOW_H_
