#include "check/dialogue.h"

#include <stdio.h>
#include <stdlib.h>

#include "check/header_watch.h"
#include "process/program.h"

namespace {

constexpr long kListenMs = 60000;
// After bytes that are not a file's header, the check ends once the line
// has been quiet this long: a send at a wrong speed, or a printout, is over
// by then.
constexpr long kQuietAfterForeignMs = 2000;
// While the rest of a file is dropped, the Z88 sends without pauses.
constexpr long kQuietInFileMs = 5000;

void say(const std::string& line) {
  puts(line.c_str());
  fflush(stdout);
}

std::string seconds(long ms) {
  const long whole = (ms + 999) / 1000;
  return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
}

}  // namespace

long check_time_limit_ms() {
  const char* value = getenv("Z88IE_SERIAL_TEST_CHECK_MS");
  return value != nullptr && *value != '\0' ? atol(value) : kListenMs;
}

void say_line_set_up(const std::string& device, long baud, Flow flow, const ModemLines& lines) {
  say("Checking " + device + " at " + std::to_string(baud) +
      " baud, 8 data bits, no parity, flow control " + flow_name(flow) + ".");
  for (const std::string& line : describe_modem_lines(lines, flow)) say(line);
}

void ask_for_a_file(long limit_ms) {
  say("Now send any file from the Z88 (Import/Export, Send).");
  say("Waiting up to " + seconds(limit_ms) + ", or until a key is pressed.");
}

int report_what_came(ListeningSource& line, long baud) {
  using End = ListeningSource::End;
  const Heard heard =
      listen_for_header(line, [&line] { line.end_when_quiet(kQuietAfterForeignMs); });
  if (line.why_ended() == End::kSignal) return kCheckEndedBySignal;
  const std::string speed = std::to_string(baud);
  switch (heard.kind) {
    case Heard::kHeader:
      say("received the header of " + heard.name + " at " + speed + " baud: the line works");
      // The Z88 is let finish its send rather than left stalled.
      line.drop_time_limit();
      line.end_when_quiet(kQuietInFileMs);
      skip_file_data(line);
      if (line.why_ended() == End::kSignal) return kCheckEndedBySignal;
      return kSucceeded;
    case Heard::kNotZ88Data:
      say("bytes arrive but are not Z88 data: set the Z88's Panel to " + speed +
          " baud, parity None");
      return kFailed;
    case Heard::kPrinterOutput:
      say("this is printer output: choose Send, not Print, in Import/Export");
      return kFailed;
    case Heard::kNoFileStart:
      say("bytes arrive, but no file's start among them: send the file again while the check "
          "waits");
      return kFailed;
    case Heard::kNothing:
      break;
  }
  if (line.why_ended() == End::kDeviceFailed) {
    say("the device stopped working (was the adapter unplugged?)");
  } else if (line.why_ended() == End::kKey) {
    say("stopped by a key: nothing had arrived");
  } else {
    say("nothing arrived: the Z88 is not sending. Is its Import/Export popdown in Send?");
    say("Is the cable plugged in at both ends? Is this the adapter's port (see --list)?");
  }
  return kFailed;
}
