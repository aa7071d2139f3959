// z88sim: a simulated Z88 Import/Export popdown on a serial line.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/command_line.h"
#include "sim/operations.h"
#include "sim/popdown.h"
#include "sim/sim_line.h"

namespace {

bool open_line(z88sim::Line& line, const z88sim::Settings& settings, std::string& error) {
  switch (settings.line) {
    case z88sim::LineKind::kDevice:
      return line.open_device(settings.device, error);
    case z88sim::LineKind::kDescriptor:
      return line.use_descriptor(settings.descriptor, error);
    case z88sim::LineKind::kOwnPseudoTerminal:
      break;
  }
  if (!line.open_pseudo_terminal(error)) return false;
  if (!settings.pty_link.empty()) {
    unlink(settings.pty_link.c_str());
    if (symlink(line.host_path().c_str(), settings.pty_link.c_str()) != 0) {
      error = "cannot make the link " + settings.pty_link;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace z88sim;
  Settings settings;
  std::string error;
  if (!parse_command_line(std::vector<std::string>(argv + 1, argv + argc), settings, error)) {
    std::fprintf(stderr, "z88sim: %s\nTry 'z88sim --help'.\n", error.c_str());
    return kUsageError;
  }
  if (settings.command == Command::kHelp) {
    std::fputs(usage_text(), stdout);
    return kCompleted;
  }
  if (settings.command == Command::kVersion) {
    std::printf("z88sim %s\n", Z88IE_VERSION);
    return kCompleted;
  }
  Line line;
  if (!open_line(line, settings, error)) {
    std::fprintf(stderr, "z88sim: %s\n", error.c_str());
    return kFailed;
  }
  line.set_baud(settings.baud);
  if (!line.host_path().empty() && settings.command != Command::kPopdown) {
    std::printf("Line for the host: %s\n", line.host_path().c_str());
    std::fflush(stdout);
  }
  power_up(line, settings);
  int status = settings.command == Command::kPopdown ? run_popdown(line, settings)
                                                     : run_choice(line, settings);
  if (!settings.pty_link.empty()) unlink(settings.pty_link.c_str());
  return status;
}
