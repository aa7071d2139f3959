#include "launcher/options.h"

#include <errno.h>
#include <stdlib.h>

#include "launcher/line_settings.h"

const char* const kUsage =
    "usage: z88ie-serial DEVICE [--baud N] [--flow rtscts|xonxoff|none] [--char-delay MS] "
    "[--line-delay MS]\n";

namespace {

// The longest pause a delay option accepts, in milliseconds.
constexpr long kLongestDelayMs = 10000;

bool read_number(const std::string& text, long* value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  long n = strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0) return false;
  *value = n;
  return true;
}

bool read_flow(const std::string& text, Flow* flow) {
  if (text == "rtscts")
    *flow = Flow::kRtsCts;
  else if (text == "xonxoff")
    *flow = Flow::kXonXoff;
  else if (text == "none")
    *flow = Flow::kNone;
  else
    return false;
  return true;
}

ParsedCommand usage_error(std::string problem) {
  ParsedCommand command;
  command.action = ParsedCommand::usage_error;
  command.problem = std::move(problem);
  return command;
}

}  // namespace

ParsedCommand parse_command_line(const std::vector<std::string>& arguments) {
  ParsedCommand command;
  LaunchOptions& options = command.options;
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      if (!options.device.empty()) return usage_error("more than one device named");
      options.device = argument;
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      command.action = ParsedCommand::help;
      return command;
    }
    if (argument == "--version") {
      command.action = ParsedCommand::version;
      return command;
    }
    // --name VALUE or --name=VALUE.
    std::string value;
    bool has_value = false;
    if (size_t equals = argument.find('='); equals != std::string::npos) {
      value = argument.substr(equals + 1);
      argument.resize(equals);
      has_value = true;
    }
    if (argument != "--baud" && argument != "--flow" && argument != "--char-delay" &&
        argument != "--line-delay") {
      return usage_error("unknown option " + argument);
    }
    if (!has_value) {
      if (i + 1 == arguments.size()) return usage_error(argument + " needs a value");
      value = arguments[++i];
    }
    if (argument == "--flow") {
      if (!read_flow(value, &options.flow)) {
        return usage_error("--flow takes rtscts, xonxoff or none, not '" + value + "'");
      }
      continue;
    }
    long number = 0;
    if (!read_number(value, &number)) {
      return usage_error(argument + " takes a number, not '" + value + "'");
    }
    if (argument == "--baud") {
      options.baud = number;
      continue;
    }
    if (number > kLongestDelayMs) {
      return usage_error(argument + " takes at most " + std::to_string(kLongestDelayMs) + " ms");
    }
    (argument == "--char-delay" ? options.char_delay_ms : options.line_delay_ms) = number;
  }
  if (options.device.empty()) return usage_error("no device named");
  return command;
}

std::string help_text() {
  return std::string(kUsage) +
         "\n"
         "Opens the serial port DEVICE (for example /dev/ttyUSB0) that a Z88 is\n"
         "connected to and runs z88ie on it. z88ie's exit status is passed on.\n"
         "\n"
         "  --baud N          line speed, one of " +
         supported_speeds() +
         "\n"
         "                    (default 9600)\n"
         "  --flow MODE       rtscts: hardware handshake (default, the Z88's own)\n"
         "                    xonxoff: XON/XOFF characters\n"
         "                    none: no flow control\n"
         "  --char-delay MS   wait MS milliseconds after every byte sent to the Z88\n"
         "  --line-delay MS   wait MS milliseconds after every CR sent to the Z88\n"
         "                    (for a cable whose handshake does not work: an unexpanded\n"
         "                    Z88 at 9600 baud then needs a few milliseconds per byte)\n"
         "  --help            show this text\n"
         "  --version         show the version\n"
         "\n"
         "Set the Z88's Panel to match:\n"
         "  Transmit baud rate   the --baud speed (9600 by default)\n"
         "  Receive baud rate    the same speed\n"
         "  Parity               None\n"
         "  Xon/Xoff             No; Yes with --flow xonxoff\n"
         "\n"
         "The device must be readable and writable by you (usually: be in the dialout\n"
         "group). The program run is $Z88IE_PROGRAM if set, else the z88ie beside\n"
         "z88ie-serial, else z88ie on the PATH.\n";
}
