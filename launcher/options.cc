#include "launcher/options.h"

#include <errno.h>
#include <stdlib.h>

#include "launcher/line_settings.h"

const char* const kUsage =
    "usage: z88ie-serial DEVICE [--check] [-b|--baud N] [-f|--flow MODE]\n"
    "                    [--char-delay MS] [--line-delay MS]\n"
    "       z88ie-serial -l|--list\n";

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

// tio's names (hard, soft) are taken beside the launcher's own.
bool read_flow(const std::string& text, Flow* flow) {
  if (text == "rtscts" || text == "hard")
    *flow = Flow::kRtsCts;
  else if (text == "xonxoff" || text == "soft")
    *flow = Flow::kXonXoff;
  else if (text == "none")
    *flow = Flow::kNone;
  else
    return false;
  return true;
}

// The short options that take a value, as tio and picocom have them, and
// the long option each stands for.
std::string long_name_of(const std::string& short_name) {
  if (short_name == "-b") return "--baud";
  if (short_name == "-f") return "--flow";
  return "";
}

ParsedCommand usage_error(std::string problem) {
  ParsedCommand command;
  command.action = ParsedCommand::kUsageError;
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
      command.action = ParsedCommand::kHelp;
      return command;
    }
    if (argument == "--version") {
      command.action = ParsedCommand::kVersion;
      return command;
    }
    if (argument == "--list" || argument == "-l") {
      command.action = ParsedCommand::kList;
      continue;
    }
    if (argument == "--check") {
      options.check = true;
      continue;
    }
    // --name VALUE, --name=VALUE, -x VALUE or -xVALUE.
    std::string value;
    bool has_value = false;
    std::string name = argument;
    if (argument[1] != '-') {
      name = long_name_of(argument.substr(0, 2));
      if (name.empty()) return usage_error("unknown option " + argument);
      has_value = argument.size() > 2;
      if (has_value) value = argument.substr(2);
      argument.resize(2);
    } else if (size_t equals = argument.find('='); equals != std::string::npos) {
      value = argument.substr(equals + 1);
      argument.resize(equals);
      name = argument;
      has_value = true;
    }
    if (name != "--baud" && name != "--flow" && name != "--char-delay" && name != "--line-delay") {
      return usage_error("unknown option " + argument);
    }
    if (!has_value) {
      if (i + 1 == arguments.size()) return usage_error(argument + " needs a value");
      value = arguments[++i];
    }
    if (name == "--flow") {
      if (!read_flow(value, &options.flow)) {
        return usage_error(argument + " takes rtscts, xonxoff or none (or hard, soft), not '" +
                           value + "'");
      }
      continue;
    }
    long number = 0;
    const bool is_number = read_number(value, &number);
    if (name == "--baud") {
      if (!is_number) return usage_error(argument + " takes a number, not '" + value + "'");
      options.baud = number;
      continue;
    }
    if (!is_number || number > kLongestDelayMs) {
      return usage_error(argument + " takes a number from 0 to " + std::to_string(kLongestDelayMs) +
                         ", not '" + value + "'");
    }
    (name == "--char-delay" ? options.char_delay_ms : options.line_delay_ms) = number;
  }
  if (command.action == ParsedCommand::kList) {
    if (!options.device.empty()) return usage_error("--list takes no device");
    return command;
  }
  if (options.device.empty()) return usage_error("no device named");
  return command;
}

std::string help_text() {
  return std::string(kUsage) +
         "\n"
         "Opens the serial port DEVICE (for example /dev/ttyUSB0, or its name under\n"
         "/dev/serial/by-id/) that a Z88 is connected to and runs z88ie on it.\n"
         "z88ie's exit status is passed on.\n"
         "\n"
         "  -l, --list            list the serial ports, their names under\n"
         "                        /dev/serial/by-id/ and whether another program has them\n"
         "      --check           set DEVICE up as a run would, show its modem lines, and\n"
         "                        wait for the Z88 to send a file: says whether the line\n"
         "                        works (exit status 0) or what to change (1)\n"
         "  -b, --baud N          line speed, one of " +
         supported_speeds() +
         "\n"
         "                        (default 9600)\n"
         "  -f, --flow MODE       rtscts or hard: RTS/CTS handshake (default, the Z88's)\n"
         "                        xonxoff or soft: XON/XOFF characters\n"
         "                        none: no flow control\n"
         "      --char-delay MS   wait MS milliseconds after every byte sent to the Z88\n"
         "      --line-delay MS   wait MS milliseconds after every CR sent to the Z88\n"
         "                        (for a cable without handshake lines: an unexpanded\n"
         "                        Z88 at 9600 baud then needs a few milliseconds per byte)\n"
         "  -h, --help            show this text\n"
         "      --version         show the version\n"
         "\n"
         "Set the Z88's Panel to match:\n"
         "  Transmit baud rate   the --baud speed (9600 by default)\n"
         "  Receive baud rate    the same speed\n"
         "  Parity               None\n"
         "  Xon/Xoff             Yes (as from the factory) or No; Yes with --flow xonxoff\n"
         "\n"
         "A cable without handshake lines needs pins 5, 8 and 9 of the Z88's connector\n"
         "joined, and --flow xonxoff (Xon/Xoff Yes) or --flow none --char-delay 3.\n"
         "\n"
         "The device must be readable and writable by you (usually: be in the dialout\n"
         "group). The program run is $Z88IE_PROGRAM if set, else the z88ie beside\n"
         "z88ie-serial, else z88ie on the PATH.\n";
}
