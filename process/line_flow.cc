#include "process/line_flow.h"

const char* flow_name(Flow flow) {
  switch (flow) {
    case Flow::kRtsCts:
      return "rtscts";
    case Flow::kXonXoff:
      return "xonxoff";
    default:
      return "none";
  }
}

std::string line_description(const std::string& port, long baud, Flow flow, long char_delay_ms,
                             long line_delay_ms) {
  const char* flow_words = flow == Flow::kRtsCts    ? "RTS/CTS"
                           : flow == Flow::kXonXoff ? "XON/XOFF"
                                                    : "no flow control";
  std::string text = port + ", " + std::to_string(baud) + " baud, " + flow_words;
  if (char_delay_ms > 0) text += ", " + std::to_string(char_delay_ms) + " ms after each byte";
  if (line_delay_ms > 0) text += ", " + std::to_string(line_delay_ms) + " ms after each CR";
  return text;
}
