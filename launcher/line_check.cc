#include "launcher/line_check.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "check/dialogue.h"
#include "launcher/child.h"
#include "launcher/device_listening.h"
#include "launcher/line_settings.h"
#include "launcher/modem_lines.h"
#include "launcher/report.h"
#include "process/ending_signals.h"
#include "process/key_mode.h"

namespace {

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

// Listens for the Z88 and says what came. Returns the exit status.
int listen_to_z88(int fd, const LaunchOptions& options, const sigset_t& waiting_mask) {
  const long limit_ms = check_time_limit_ms();
  ask_for_a_file(limit_ms);
  // Started with no standard input, the launcher may have the device there.
  const int key_fd = fd == STDIN_FILENO ? -1 : STDIN_FILENO;
  KeyReading keys(key_fd);
  DeviceListening line(fd, key_fd, limit_ms, waiting_mask);
  const int status = report_what_came(line, options.baud);
  return status == kCheckEndedBySignal ? 128 + launcher_signal() : status;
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
  say_line_set_up(options.device, options.baud, options.flow, read_modem_lines(fd));
  const int status = listen_to_z88(fd, options, waiting_mask);
  restore_line(fd, saved, launcher_signalled);
  return status;
}
