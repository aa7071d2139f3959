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
