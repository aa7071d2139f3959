#include "shell/command_line.h"

#include <stdio.h>

#include "process/option_reader.h"
#include "process/program.h"

const char* help_text() {
  return "usage: z88ie 3<>DEVICE\n"
         "       z88ie --help | --version\n"
         "\n"
         "z88ie exchanges files with a Z88 portable computer over a serial line:\n"
         "it receives and sends single files, backs up all the Z88's files into\n"
         "one batch file and restores them, lists such a file, and captures what\n"
         "the Z88 prints. It is driven from a one-key menu and takes no arguments.\n"
         "\n"
         "It expects the serial line, already open and set up, on file\n"
         "descriptor 3. 'z88ie-serial DEVICE' opens a serial port (such as\n"
         "/dev/ttyUSB0), sets it up and starts z88ie on it; './run' in the\n"
         "project's folder starts it with the simulated Z88.\n"
         "\n"
         "  -h, --help     show this text\n"
         "      --version  show the version\n"
         "\n"
         "Every key and error is explained in its manual page: man z88ie, or\n"
         "man -l docs/z88ie.1 in the project's folder before it is installed.\n";
}

namespace {

enum OptionId : int { kHelp, kVersion };

constexpr OptionSpec kOptions[] = {
    {"help", 'h', false, kHelp},
    {"version", 0, false, kVersion},
};

}  // namespace

int handle_command_line(int argc, char** argv, const char* version_text) {
  if (argc <= 1) return -1;
  // Each of the two alone; anything else is a run given arguments, which
  // the one line below answers, as a mistaken option would get no further.
  if (argc == 2) {
    OptionReader reader(kOptions, {argv[1]});
    CommandWord word, more;
    const bool one_option = reader.next(word) && word.option != nullptr && !reader.next(more);
    if (one_option && reader.problem().empty()) {
      if (word.option->id == kHelp) return print_information("z88ie", help_text());
      return print_information("z88ie", version_text);
    }
  }
  fputs("z88ie: takes no arguments; to use a serial port, run z88ie-serial DEVICE\n", stderr);
  return kUsageError;
}
