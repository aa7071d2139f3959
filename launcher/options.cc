#include "launcher/options.h"

#include <errno.h>
#include <stdlib.h>

#include "launcher/line_settings.h"
#include "process/option_reader.h"
#include "process/z88ie_commands.h"

const char kSerialUsage[] =
    "usage: z88ie-serial DEVICE [--check] [-b|--baud N] [-f|--flow MODE]\n"
    "                    [--char-delay MS] [--line-delay MS] [COMMAND [ARGS...]]\n"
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

// What each option is known by.
enum OptionId : int { kList, kCheck, kBaud, kFlow, kCharDelay, kLineDelay, kHelp, kVersion };

// Every option once, with the short letters of tio and picocom.
constexpr OptionDefinition kOptions[] = {
    {"list", 'l', false, kList},         {"check", 0, false, kCheck},
    {"baud", 'b', true, kBaud},          {"flow", 'f', true, kFlow},
    {"char-delay", 0, true, kCharDelay}, {"line-delay", 0, true, kLineDelay},
    {"help", 'h', false, kHelp},         {"version", 0, false, kVersion},
};

ParsedCommand usage_error(std::string problem) {
  ParsedCommand command;
  command.action = ParsedCommand::kRefuse;
  command.problem = std::move(problem);
  return command;
}

// Sets the option `word` to its value; empty, or what is wrong.
std::string take_value(const CommandWord& word, LaunchOptions* options) {
  if (word.option->id == kFlow) {
    if (read_flow(word.value, &options->flow)) return "";
    return bad_value(word, "rtscts, xonxoff or none (or hard, soft)");
  }
  long number = 0;
  const bool is_number = read_number(word.value, &number);
  if (word.option->id == kBaud) {
    if (!is_number) return bad_value(word, "a number");
    options->baud = number;
    return "";
  }
  if (!is_number || number > kLongestDelayMs) {
    return bad_value(word, "a number from 0 to " + std::to_string(kLongestDelayMs));
  }
  (word.option->id == kCharDelay ? options->char_delay_ms : options->line_delay_ms) = number;
  return "";
}

// What is wrong with `word` as the command after the device: empty for one
// of z88ie's. A path is a second device, as it always was.
std::string command_problem(const std::string& word) {
  if (find_z88ie_command(word) != nullptr) return "";
  if (word.find('/') != std::string::npos) return "more than one device named";
  return "unknown command '" + word + "' (z88ie's are " + z88ie_command_names() + ")";
}

// z88ie's commands, each synopsis on a line and what it does below it, in
// the column of the options' help.
std::string commands_help() {
  constexpr size_t kColumn = 24;
  std::string help;
  for (const Z88ieCommand& command : z88ie_commands()) {
    help += "  " + command_synopsis(command) + "\n" + std::string(kColumn, ' ') +
            command_help(command, kColumn);
  }
  return help;
}

}  // namespace

ParsedCommand parse_command_line(const std::vector<std::string>& arguments) {
  ParsedCommand command;
  LaunchOptions& options = command.options;
  OptionReader reader(kOptions, arguments);
  CommandWord word;
  while (reader.next(word)) {
    if (word.option == nullptr) {
      if (options.device.empty()) {
        options.device = word.value;
        continue;
      }
      // After the device, the first other word is z88ie's command: it and
      // every word after it are z88ie's to read.
      if (std::string problem = command_problem(word.value); !problem.empty()) {
        return usage_error(problem);
      }
      options.command = {word.value};
      const std::vector<std::string> rest = reader.rest();
      options.command.insert(options.command.end(), rest.begin(), rest.end());
      break;
    }
    switch (word.option->id) {
      case kHelp:
        command.action = ParsedCommand::kHelp;
        return command;
      case kVersion:
        command.action = ParsedCommand::kVersion;
        return command;
      case kList:
        command.action = ParsedCommand::kList;
        break;
      case kCheck:
        options.check = true;
        break;
      default:
        if (std::string problem = take_value(word, &options); !problem.empty()) {
          return usage_error(problem);
        }
    }
  }
  if (!reader.problem().empty()) return usage_error(reader.problem());
  if (command.action == ParsedCommand::kList) {
    if (!options.device.empty()) return usage_error("--list takes no device");
    if (options.check) return usage_error("--list takes no --check");
    if (!options.command.empty()) return usage_error("--list takes no command");
    return command;
  }
  if (options.device.empty()) return usage_error("no device named");
  if (options.check && !options.command.empty()) return usage_error("--check takes no command");
  return command;
}

std::string serial_help_text() {
  return std::string(kSerialUsage) +
         "\n"
         "Opens the serial port DEVICE (for example /dev/ttyUSB0, or its name under\n"
         "/dev/serial/by-id/) that a Z88 is connected to and runs z88ie on it: its\n"
         "menu, or the COMMAND given, which runs one transfer and ends.\n"
         "z88ie's exit status is passed on; 1 if the port went away meanwhile.\n"
         "\n"
         "Commands (the options after COMMAND are z88ie's; see z88ie --help):\n" +
         commands_help() +
         "For example: z88ie-serial /dev/ttyUSB0 backup new.z88 && mv new.z88 backup.z88\n"
         "\n"
         "  -l, --list            list the serial ports, their names under\n"
         "                        /dev/serial/by-id/ and whether they are free, busy\n"
         "                        (another program has them) or closed to you\n"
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
