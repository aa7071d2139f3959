#include "launcher/options.h"

#include <errno.h>
#include <getopt.h>
#include <stdlib.h>

#include "launcher/line_settings.h"
#include "process/program.h"

const char kUsage[] =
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

// What getopt_long gives for the options without a short form.
enum OptionCode : int {
  kCheckCode = 256,
  kCharDelayCode,
  kLineDelayCode,
  kVersionCode,
};

// Every option once: its long name, whether it takes a value, and what
// getopt_long gives for it (the short option's letter, where it has one, as
// tio and picocom have them).
const option kOptions[] = {
    {"list", no_argument, nullptr, 'l'},
    {"check", no_argument, nullptr, kCheckCode},
    {"baud", required_argument, nullptr, 'b'},
    {"flow", required_argument, nullptr, 'f'},
    {"char-delay", required_argument, nullptr, kCharDelayCode},
    {"line-delay", required_argument, nullptr, kLineDelayCode},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionCode},
    {nullptr, 0, nullptr, 0},
};

// The short options, from the table. The leading '-' hands the device back
// in its place among the options (so that a second one is seen, whatever
// POSIXLY_CORRECT says), the ':' reports a missing value apart from an
// unknown option.
std::string short_options() {
  std::string letters = "-:";
  for (const option* o = kOptions; o->name != nullptr; ++o) {
    if (o->val > 0 && o->val < 128) {
      letters += static_cast<char>(o->val);
      if (o->has_arg == required_argument) letters += ':';
    }
  }
  return letters;
}

// The option as the user wrote it, without a value joined to it:
// "--baud" for --baud=9600, "-b" for -b9600 or -lb 9600.
std::string as_written(const char* argument, int letter) {
  if (argument[0] == '-' && argument[1] == '-') {
    const std::string text = argument;
    return text.substr(0, text.find('='));
  }
  return std::string("-") + static_cast<char>(letter);
}

ParsedCommand usage_error(std::string problem) {
  ParsedCommand command;
  command.action = ParsedCommand::kUsageError;
  command.problem = std::move(problem);
  return command;
}

// Sets the option `name` (as written) to `value`; empty, or what is wrong.
std::string take_value(int code, const std::string& name, const std::string& value,
                       LaunchOptions* options) {
  if (code == 'f') {
    if (read_flow(value, &options->flow)) return "";
    return name + " takes rtscts, xonxoff or none (or hard, soft), not '" + value + "'";
  }
  long number = 0;
  const bool is_number = read_number(value, &number);
  if (code == 'b') {
    if (!is_number) return name + " takes a number, not '" + value + "'";
    options->baud = number;
    return "";
  }
  if (!is_number || number > kLongestDelayMs) {
    return name + " takes a number from 0 to " + std::to_string(kLongestDelayMs) + ", not '" +
           value + "'";
  }
  (code == kCharDelayCode ? options->char_delay_ms : options->line_delay_ms) = number;
  return "";
}

// What is wrong with `word` as the command after the device: empty for one
// of z88ie's. A path is a second device, as it always was.
std::string command_problem(const std::string& word) {
  if (names_a_z88ie_command(word)) return "";
  if (word.find('/') != std::string::npos) return "more than one device named";
  return "unknown command '" + word + "' (z88ie's are receive, send, backup, restore, print)";
}

}  // namespace

ParsedCommand parse_command_line(const std::vector<std::string>& arguments) {
  ParsedCommand command;
  LaunchOptions& options = command.options;
  std::vector<std::string> words = {"z88ie-serial"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());
  const std::string letters = short_options();

  auto add_device = [&](const char* name) {
    if (!options.device.empty()) return false;
    options.device = name;
    return true;
  };
  opterr = 0;
  optind = 0;  // a fresh start for each command line
  for (;;) {
    // The word getopt_long reads next: a new one, or the rest of a bundle
    // (-lb9600), for which it keeps optind where it is.
    const char* word = argv[static_cast<size_t>(optind == 0 ? 1 : optind)];
    int index = -1;
    const int code = getopt_long(argc, argv.data(), letters.c_str(), kOptions, &index);
    if (code == -1) break;
    if (code == 1) {
      // After the device, the first other word is z88ie's command: it and
      // everything after it are z88ie's to read.
      if (!add_device(optarg)) {
        if (std::string problem = command_problem(optarg); !problem.empty()) {
          return usage_error(problem);
        }
        options.command.assign(argv.begin() + optind - 1, argv.begin() + argc);
        break;
      }
      continue;
    }
    const std::string name = as_written(word, code == '?' || code == ':' ? optopt : code);
    if (code == '?') return usage_error("unknown option " + name);
    if (code == ':') return usage_error(name + " needs a value");
    // getopt_long takes a long option's abbreviation; only whole names are
    // options here, as they always were.
    if (index >= 0 && name != std::string("--") + kOptions[index].name) {
      return usage_error("unknown option " + name);
    }
    switch (code) {
      case 'h':
        command.action = ParsedCommand::kHelp;
        return command;
      case kVersionCode:
        command.action = ParsedCommand::kVersion;
        return command;
      case 'l':
        command.action = ParsedCommand::kList;
        break;
      case kCheckCode:
        options.check = true;
        break;
      default:
        if (std::string problem = take_value(code, name, optarg, &options); !problem.empty()) {
          return usage_error(problem);
        }
    }
  }
  // After "--": the device, if none came before, then z88ie's command.
  if (options.command.empty()) {
    int i = optind;
    if (i < argc && options.device.empty()) add_device(argv[static_cast<size_t>(i++)]);
    if (i < argc) {
      if (std::string problem = command_problem(argv[static_cast<size_t>(i)]); !problem.empty()) {
        return usage_error(problem);
      }
    }
    options.command.assign(argv.begin() + i, argv.begin() + argc);
  }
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

std::string help_text() {
  return std::string(kUsage) +
         "\n"
         "Opens the serial port DEVICE (for example /dev/ttyUSB0, or its name under\n"
         "/dev/serial/by-id/) that a Z88 is connected to and runs z88ie on it: its\n"
         "menu, or the COMMAND given, which runs one transfer and ends.\n"
         "z88ie's exit status is passed on; 1 if the port went away meanwhile.\n"
         "\n"
         "Commands (the options after COMMAND are z88ie's; see z88ie --help):\n"
         "  receive [--binary] [--lf] [--no-clobber] [--timeout S]\n"
         "                        one file from the Z88's Send (keys A, C)\n"
         "  send [--binary] [--8bit] [--wait S] [--as NAME] FILE\n"
         "                        FILE to the Z88's Receive (keys B, D)\n"
         "  backup [--timeout S] FILE\n"
         "                        every file the Z88 sends, into FILE (key F)\n"
         "  restore [--wait S] [--8bit] FILE\n"
         "                        the batch file FILE to the Z88 (key G)\n"
         "  print [--timeout S] FILE\n"
         "                        the Z88's printer output, into FILE (key E)\n"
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
