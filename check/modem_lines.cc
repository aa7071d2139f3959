#include "check/modem_lines.h"

namespace {

const char* level(bool high) { return high ? "high" : "low"; }

}  // namespace

std::vector<std::string> describe_modem_lines(const ModemLines& lines, Flow flow) {
  if (!lines.present) {
    return {"No modem lines to read: the device is a pseudo-terminal or has none."};
  }
  std::vector<std::string> text = {std::string("Modem lines: CTS ") + level(lines.cts) + ", DSR " +
                                   level(lines.dsr) + ", DCD " + level(lines.dcd) + "."};
  if (lines.cts) {
    // An unconnected or emulated port can show CTS high too: it is what a
    // Z88 would show, no proof of one.
    text.push_back("CTS high: the handshake line is up (as a Z88 that is switched on holds it).");
  } else {
    text.push_back("CTS low: the Z88 is off, not connected, or the cable has no handshake lines.");
    // The Z88 itself sends only while its own CTS is high, whatever the
    // host's flow control, so a cable without the lines needs them looped.
    text.push_back(
        "For a cable without handshake lines, join pins 5, 8 and 9 of the Z88's connector");
    if (flow == Flow::kRtsCts) {
      text.push_back(
          "and use --flow xonxoff (Xon/Xoff Yes on the Z88) or --flow none --char-delay 3.");
    } else {
      text.push_back("(this host does not wait for CTS with the flow control chosen).");
    }
  }
  // The line is set to ignore carrier (CLOCAL on POSIX systems, no DSR
  // sensitivity on Windows), and no flow control waits for DSR.
  text.push_back("DSR and DCD are not used by the transfer.");
  return text;
}
