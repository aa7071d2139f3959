#include "launcher/line_description.h"

namespace {

const char* flow_words(Flow flow) {
  switch (flow) {
    case Flow::kRtsCts:
      return "RTS/CTS";
    case Flow::kXonXoff:
      return "XON/XOFF";
    default:
      return "no flow control";
  }
}

}  // namespace

std::string describe_line(const LaunchOptions& options) {
  std::string text =
      options.device + ", " + std::to_string(options.baud) + " baud, " + flow_words(options.flow);
  if (options.char_delay_ms > 0) {
    text += ", " + std::to_string(options.char_delay_ms) + " ms after each byte";
  }
  if (options.line_delay_ms > 0) {
    text += ", " + std::to_string(options.line_delay_ms) + " ms after each CR";
  }
  return text;
}
