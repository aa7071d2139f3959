#include "launcher/line_description.h"

#include "process/line_flow.h"

std::string describe_line(const LaunchOptions& options) {
  return line_description(options.device, options.baud, options.flow, options.char_delay_ms,
                          options.line_delay_ms);
}
