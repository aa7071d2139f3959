// z88sim: a simulated Z88 Import/Export popdown on a serial line.

#include <cstdio>
#include <string>
#include <vector>

#include "process/process_start.h"
#include "process/program.h"
#include "sim/command_line.h"
#include "sim/operations.h"
#include "sim/popdown.h"
#include "sim/pty_link.h"
#include "sim/screen.h"
#include "sim/signals.h"
#include "sim/sim_line.h"

namespace {

bool open_line(z88sim::Line& line, z88sim::PtyLink& link, const z88sim::Settings& settings,
               std::string& error) {
  switch (settings.line) {
    case z88sim::LineKind::kDevice:
      return line.open_device(settings.device, error);
    case z88sim::LineKind::kDescriptor:
      return line.use_descriptor(settings.descriptor, error);
    case z88sim::LineKind::kOwnPseudoTerminal:
      break;
  }
  if (!line.open_pseudo_terminal(error)) return false;
  return settings.pty_link.empty() || link.make(settings.pty_link, line.host_path(), error);
}

}  // namespace

int main(int argc, char** argv) {
  start_process();
  using namespace z88sim;
  Settings settings;
  std::string error;
  if (!parse_command_line(std::vector<std::string>(argv + 1, argv + argc), settings, error)) {
    std::fprintf(stderr, "z88sim: %s\nTry 'z88sim --help'.\n", error.c_str());
    return kUsageError;
  }
  if (settings.command == Command::kHelp) {
    return print_information("z88sim", usage_text());
  }
  if (settings.command == Command::kVersion) {
    return print_information("z88sim", std::string("z88sim ") + Z88IE_VERSION + "\n");
  }
  // From here on a terminating signal only ends the current wait, and the
  // simulator ends by returning from here: the line is put back and the
  // link removed on every way out.
  install_signal_handling();
  Line line;
  PtyLink link;
  if (!open_line(line, link, settings, error)) {
    show_failure(error);
    return kFailed;
  }
  line.set_baud(settings.baud);
  if (!line.host_path().empty() && settings.command != Command::kPopdown) {
    show("Line for the host: %s\n", line.host_path().c_str());
  }
  power_up(line, settings);
  int status;
  if (settings.command == Command::kPopdown) {
    status = run_popdown(line, settings);
    forget_interrupt();  // in the popdown Ctrl-C only ever stops a choice or a line
  } else {
    status = run_choice(line, settings);
  }
  const int signal_number = arrived_signal();
  return signal_number != 0 ? 128 + signal_number : status;
}
