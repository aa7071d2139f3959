// z88ie-serial: opens a serial port for the Z88, sets it up, and runs z88ie
// with the port on descriptor 3, putting the port back as it was afterwards;
// or lists the serial ports, or checks that a Z88 talks on one.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "launcher/child.h"
#include "launcher/device.h"
#include "launcher/line_check.h"
#include "launcher/line_description.h"
#include "launcher/line_settings.h"
#include "launcher/options.h"
#include "launcher/port_list.h"
#include "launcher/port_return.h"
#include "launcher/program_path.h"
#include "launcher/relay.h"
#include "launcher/report.h"
#include "process/process_start.h"
#include "process/program.h"

namespace {

int usage_error(const std::string& problem) {
  fprintf(stderr, "z88ie-serial: %s\n%sTry 'z88ie-serial --help' for more.\n", problem.c_str(),
          kSerialUsage);
  return kUsageError;
}

// Runs the program on the configured device, directly or through the
// pacing relay, and says at once when the device goes away meanwhile.
// Returns the program's status, and in `gone` whether the device went. A
// device that goes is let go at once: `*device_fd` is closed and set to -1,
// as the system gives a USB adapter plugged in again a new name while any
// descriptor of the old one is open.
int run_program(const std::string& program, int* device_fd, const LaunchOptions& options,
                bool* gone) {
  const auto let_go = [&options, device_fd] {
    report_device_gone(options.device, true, options.command.empty());
    close(*device_fd);
    *device_fd = -1;
  };
  if (!options.paced()) {
    return wait_for_program(start_program(program, *device_fd, options.command), *device_fd, let_go,
                            gone);
  }
  int program_end = -1, relay_end = -1;
  if (!open_relay(&program_end, &relay_end)) {
    report_failure(options.device, "cannot make the pacing relay");
    return kFailed;
  }
  pid_t pid = start_program(program, program_end, options.command);
  close(program_end);
  if (pid > 0) {
    *gone = run_relay(relay_end, *device_fd,
                      {options.char_delay_ms, options.line_delay_ms, options.baud}, let_go);
  }
  // The program's line ends with the relay: gone with the device, or done.
  close(relay_end);
  return wait_for_program(pid);
}

}  // namespace

int main(int argc, char** argv) {
  start_process();
  ParsedCommand command = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case ParsedCommand::kRefuse:
      return usage_error(command.problem);
    case ParsedCommand::kList:
      return list_ports(device_root());
    case ParsedCommand::kHelp:
      return print_information("z88ie-serial", serial_help_text());
    case ParsedCommand::kVersion:
      return print_information("z88ie-serial", "z88ie-serial " Z88IE_VERSION "\n");
    case ParsedCommand::kRun:
      break;
  }
  const LaunchOptions& options = command.options;
  // From here a terminating signal is noted rather than fatal, so that one
  // that comes before the program has started still leaves the port as it
  // was found and ends the launcher.
  shield_launcher_signals();
  if (!speed_supported(options.baud)) {
    report_failure(options.device, unsupported_speed(options.baud));
    return kFailed;
  }
  std::string reason;
  int fd = open_device(options.device, &reason);
  if (fd >= 0) reason = lock_device(fd);
  if (!reason.empty()) {
    report_device_failure(options.device, reason);
    return kFailed;
  }
  if (options.check) {
    const int status = check_device(fd, options);
    unlock_device(fd);
    close(fd);
    return status;
  }
  std::string missing, why_missing;
  const std::string program = find_program(&missing, &why_missing);
  if (program.empty()) {
    report_failure(missing, why_missing);
    unlock_device(fd);
    return kFailed;
  }
  SavedLine saved;
  reason = configure_line(fd, options.baud, options.flow, &saved);
  if (!reason.empty()) {
    report_device_failure(options.device, reason);
    unlock_device(fd);
    return kFailed;
  }

  // z88ie shows it until the first transfer, so that the user sees which
  // port and settings are in use.
  setenv(kLineVariable, describe_line(options).c_str(), 1);
  // Taken before, so that a port that appears meanwhile can be told apart:
  // an adapter plugged in again may come back under another name.
  const std::vector<std::string> ports_before = port_paths(device_root());
  bool gone = false;
  const int status = run_program(program, &fd, options, &gone);

  if (gone) {
    // Said again, as the program's last screen has cleared the first. The
    // settings went with the device: one plugged in again starts afresh.
    report_device_gone(options.device, false, options.command.empty());
    if (fd >= 0) close(fd);
    report_what_came_back(options.device, ports_before, device_root());
    return kFailed;
  }
  restore_line(fd, saved, launcher_signalled);
  unlock_device(fd);
  close(fd);
  return status;
}
