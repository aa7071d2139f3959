#ifndef Z88IE_PROCESS_LINE_FLOW_H_
#define Z88IE_PROCESS_LINE_FLOW_H_

/// How the line's flow is controlled: the RTS/CTS handshake (the Z88's
/// own), XON and XOFF characters, or nothing.
enum class Flow { kRtsCts, kXonXoff, kNone };

/// The name --flow takes for `flow`: "rtscts", "xonxoff" or "none".
const char* flow_name(Flow flow);

#endif  // Z88IE_PROCESS_LINE_FLOW_H_
