#include "shell/command_line.h"

#include <stdio.h>

#include <string>
#include <string_view>
#include <vector>

#include "process/option_reader.h"
#include "process/program.h"
#include "transfer/transfer_request.h"

namespace {

enum OptionId : int { kHelp, kVersion };

constexpr OptionDefinition kOptions[] = {
    {"help", 'h', false, kHelp},
    {"version", 0, false, kVersion},
};

// Each command and what it does, in a column after the names.
std::string commands_help() {
  constexpr size_t kColumn = 13;
  std::string help;
  for (const Z88ieCommand& command : z88ie_commands()) {
    std::string name = std::string("  ") + command.name;
    name.resize(kColumn, ' ');
    help += name + command_help(command, kColumn);
  }
  return help;
}

int usage_error(const std::string& problem) {
  fprintf(stderr, "z88ie: %s\nusage: z88ie 3<>DEVICE\n%sTry 'z88ie --help' for more.\n",
          problem.c_str(), commands_usage());
  return kUsageError;
}

}  // namespace

const char* help_text() {
  static const std::string text =
      std::string("usage: z88ie 3<>DEVICE\n") + commands_usage() +
      "       z88ie --help | --version\n"
      "\n"
      "z88ie exchanges files with a Z88 portable computer over a serial line:\n"
      "it receives and sends single files, backs up all the Z88's files into\n"
      "one batch file and restores them, lists such a file, and captures what\n"
      "the Z88 prints. Without a command it is driven from a one-key menu.\n"
      "\n"
      "A command runs one transfer, as the menu's key does, and ends: exit\n"
      "status 0 when it is done, 1 when it failed, 2 for a command line it\n"
      "cannot understand. What was done goes to standard output as one line,\n"
      "errors and progress to standard error.\n"
      "\n" +
      commands_help() +
      "\n"
      "  --binary       byte for byte, no line ends converted\n"
      "  --lf           a text receive ends lines with LF, not CR LF\n"
      "  --no-clobber   a receive refuses to replace a file of the name\n"
      "  --timeout S    give up after S seconds with nothing from the Z88\n"
      "                 (without it, wait as long as it takes)\n"
      "  --wait S       the pause before sending (" +
      std::to_string(kSendPauseSeconds) + " s for send, " + std::to_string(kBatchSendPauseSeconds) +
      " s for restore)\n"
      "  --8bit         send bytes above 0x7F as they are (option J)\n"
      "  --as NAME      send the file under NAME on the Z88\n"
      "\n"
      "It expects the serial line, already open and set up, on file\n"
      "descriptor 3. 'z88ie-serial DEVICE [COMMAND...]' opens a serial port\n"
      "(such as /dev/ttyUSB0), sets it up and starts z88ie on it; './run' in\n"
      "the project's folder starts it with the simulated Z88.\n"
      "\n"
      "  -h, --help     show this text\n"
      "      --version  show the version\n"
      "\n"
      "Every key, command and error is explained in its manual page: man z88ie,\n"
      "or man -l docs/z88ie.1 in the project's folder before it is installed.\n";
  return text.c_str();
}

CommandLine handle_command_line(int argc, char** argv, const char* version_text) {
  CommandLine line;
  if (argc <= 1) return line;
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (is_command_name(words[0])) {
    ParsedTransferCommand parsed = parse_transfer_command(words);
    if (!parsed.problem.empty()) {
      line.status = usage_error(parsed.problem);
    } else {
      line.command = parsed.command;
    }
    return line;
  }
  // Not a command: --help or --version, each alone.
  OptionReader reader(kOptions, words);
  CommandWord word, more;
  if (!reader.next(word)) {
    line.status = usage_error(reader.problem().empty() ? "no command" : reader.problem());
  } else if (word.option == nullptr) {
    line.status = usage_error("unknown command '" + word.value +
                              "'; to use a serial port, run z88ie-serial DEVICE");
  } else if (reader.next(more) || !reader.problem().empty()) {
    line.status = usage_error("option '" + word.written + "' stands alone");
  } else {
    line.status = print_information("z88ie", word.option->id == kHelp ? help_text() : version_text);
  }
  return line;
}
