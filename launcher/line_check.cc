#include "launcher/line_check.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "launcher/child.h"
#include "launcher/header_watch.h"
#include "launcher/line_settings.h"
#include "launcher/listening_source.h"
#include "launcher/modem_lines.h"
#include "launcher/report.h"
#include "process/ending_signals.h"
#include "process/key_mode.h"

namespace {

// How long the Z88 is given to start a send.
constexpr long kListenMs = 60000;
// After bytes that are not a file's header, the check ends once the line
// has been quiet this long: a send at a wrong speed, or a printout, is over
// by then.
constexpr long kQuietAfterForeignMs = 2000;
// While the rest of a file is dropped, the Z88 sends without pauses.
constexpr long kQuietInFileMs = 5000;

// The time limit; the tests shorten it through the environment.
long listen_ms() {
  const char* value = getenv("Z88IE_SERIAL_TEST_CHECK_MS");
  return value != nullptr && *value != '\0' ? atol(value) : kListenMs;
}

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

// The terminal reads one key at a time, unechoed, while the check listens;
// Ctrl-C stays a signal.
class KeyReading {
 public:
  explicit KeyReading(int fd) : fd_(fd), terminal_(isatty(fd) && tcgetattr(fd, &saved_) == 0) {
    if (!terminal_) return;
    const termios keys = key_mode_of(saved_);
    tcsetattr(fd_, TCSANOW, &keys);
  }
  ~KeyReading() {
    if (terminal_) tcsetattr(fd_, TCSANOW, &saved_);
  }
  KeyReading(const KeyReading&) = delete;
  KeyReading& operator=(const KeyReading&) = delete;

 private:
  int fd_;
  termios saved_ = {};
  bool terminal_;
};

void say(const std::string& line) {
  puts(line.c_str());
  fflush(stdout);
}

std::string seconds(long ms) {
  const long whole = (ms + 999) / 1000;
  return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
}

// Listens for the Z88 and says what came. Returns the exit status.
int listen_to_z88(int fd, const LaunchOptions& options, const sigset_t& waiting_mask) {
  const long limit_ms = listen_ms();
  say("Now send any file from the Z88 (Import/Export, Send).");
  say("Waiting up to " + seconds(limit_ms) + ", or until a key is pressed.");
  // Started with no standard input, the launcher may have the device there.
  const int key_fd = fd == STDIN_FILENO ? -1 : STDIN_FILENO;
  KeyReading keys(key_fd);
  ListeningSource line(fd, key_fd, limit_ms, waiting_mask);
  const Heard heard =
      listen_for_header(line, [&line] { line.end_when_quiet(kQuietAfterForeignMs); });
  if (line.why_ended() == ListeningSource::End::kSignal) return 128 + launcher_signal();
  const std::string baud = std::to_string(options.baud);
  switch (heard.kind) {
    case Heard::kHeader:
      say("received the header of " + heard.name + " at " + baud + " baud: the line works");
      // The Z88 is let finish its send rather than left stalled.
      line.drop_time_limit();
      line.end_when_quiet(kQuietInFileMs);
      skip_file_data(line);
      if (line.why_ended() == ListeningSource::End::kSignal) return 128 + launcher_signal();
      return 0;
    case Heard::kNotZ88Data:
      say("bytes arrive but are not Z88 data: set the Z88's Panel to " + baud +
          " baud, parity None");
      return 1;
    case Heard::kPrinterOutput:
      say("this is printer output: choose Send, not Print, in Import/Export");
      return 1;
    case Heard::kNoFileStart:
      say("bytes arrive, but no file's start among them: send the file again while the check "
          "waits");
      return 1;
    case Heard::kNothing:
      break;
  }
  if (line.why_ended() == ListeningSource::End::kDeviceFailed) {
    say("the device stopped working (was the adapter unplugged?)");
  } else if (line.why_ended() == ListeningSource::End::kKey) {
    say("stopped by a key: nothing had arrived");
  } else {
    say("nothing arrived: the Z88 is not sending. Is its Import/Export popdown in Send?");
    say("Is the cable plugged in at both ends? Is this the adapter's port (see --list)?");
  }
  return 1;
}

}  // namespace

int check_device(int fd, const LaunchOptions& options) {
  // Held back everywhere but in the one wait, where the launcher's handler
  // notes them, so that the device and the terminal are always put back.
  const sigset_t waiting_mask = hold_ending_signals();
  // One that came while the port was opened and locked reached the
  // launcher's own handler: the check ends before it sets anything up.
  if (launcher_signalled()) return 128 + launcher_signal();
  SavedLine saved;
  const std::string reason = configure_line(fd, options.baud, options.flow, &saved);
  if (!reason.empty()) {
    report_device_failure(options.device, reason);
    return kFailed;
  }
  say("Checking " + options.device + " at " + std::to_string(options.baud) +
      " baud, 8 data bits, no parity, flow control " + flow_name(options.flow) + ".");
  for (const std::string& line : describe_modem_lines(read_modem_lines(fd), options.flow)) {
    say(line);
  }
  const int status = listen_to_z88(fd, options, waiting_mask);
  restore_line(fd, saved, launcher_signalled);
  return status;
}
