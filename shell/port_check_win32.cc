#include <stdio.h>

#include "check/dialogue.h"
#include "check/listening_source.h"
#include "check/modem_lines.h"
#include "console/program_end.h"
#include "platform/com_port.h"
#include "platform/key_press.h"
#include "process/program.h"
#include "shell/port_check.h"
#include "wait/wait.h"

namespace {

// The port being checked and its settings from before, for putting back
// however the check ends: Ctrl-C ends the program from within a read.
int checked_fd = -1;
SavedComPort saved;

void put_port_back() {
  if (checked_fd < 0) return;
  restore_com_port(checked_fd, saved);
  checked_fd = -1;
}

// The COM port's bytes, and the keys from standard input. A read of the
// port returns within its step (a tenth of a second) with or without
// bytes, so the time, the keys and Ctrl-C are looked at between the steps.
class PortListening : public ListeningSource {
 public:
  PortListening(int fd, long limit_ms) : ListeningSource(limit_ms), fd_(fd) {}

 protected:
  long read_within(unsigned char* into, size_t size, long, End* why) override {
    act_on_pending_signals();
    if (keys_) {
      const KeyPress key = take_key_press();
      if (key == KeyPress::kPressed) {
        *why = End::kKey;
        return -1;
      }
      // The end of a script's input, or none at all: only the line counts.
      if (key == KeyPress::kNoKeys) keys_ = false;
    }
    unsigned long error = 0;
    const long n = read_com_port(fd_, into, size, &error);
    if (n < 0) *why = End::kDeviceFailed;
    return n;
  }

 private:
  int fd_;
  bool keys_ = true;
};

}  // namespace

PortFlow com_port_flow(Flow flow) {
  switch (flow) {
    case Flow::kRtsCts:
      return PortFlow::kRtsCts;
    case Flow::kXonXoff:
      return PortFlow::kXonXoff;
    default:
      return PortFlow::kNone;
  }
}

int check_com_port(int fd, const std::string& name, long baud, Flow flow) {
  save_com_port(fd, &saved);
  checked_fd = fd;
  add_program_end_action(put_port_back);
  const std::string reason = set_up_com_port(fd, baud, com_port_flow(flow));
  if (!reason.empty()) {
    put_port_back();
    fprintf(stderr, "z88ie: %s: %s\n", name.c_str(), reason.c_str());
    return kFailed;
  }
  ModemLines lines;
  lines.present = read_com_modem_lines(fd, &lines.cts, &lines.dsr, &lines.dcd);
  say_line_set_up(name, baud, flow, lines);
  const long limit_ms = check_time_limit_ms();
  ask_for_a_file(limit_ms);
  PortListening line(fd, limit_ms);
  // A signal ends the program in the read, through its own end.
  const int status = report_what_came(line, baud);
  put_port_back();
  return status;
}
