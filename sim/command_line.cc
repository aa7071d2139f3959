/*
 * Turns words into Settings, both for the program's own arguments and for a choice typed in the
 * popdown. The two entry points differ in their table of command names, in the options they accept
 * and in the Settings they start from; one Parser does the rest. It takes words from OptionReader
 * one at a time, stores options and operands as they come, and checks the number of operands
 * against the command at the end. Results go straight into the caller's Settings, so after a
 * failure these may be partly changed.
 */
#include "sim/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "process/option_reader.h"

namespace z88sim {

namespace {

// The words accepted as a command on the program's line. The choices that make sense in an open
// popdown, such as list and quit, are absent, so typing one here is an unknown command.
const std::map<std::string, Command> kCommands = {
    {"send", Command::kSend},   {"receive", Command::kReceive},
    {"batch", Command::kBatch}, {"end-batch", Command::kEndBatch},
    {"print", Command::kPrint}, {"popdown", Command::kPopdown},
    {"help", Command::kHelp},
};

// Several spellings lead to one command: "e", "end" and "end-batch" all give kEndBatch. There is
// no entry for popdown, so a choice cannot start a popdown inside the popdown.
const std::map<std::string, Command> kPopdownChoices = {
    {"s", Command::kSend},
    {"send", Command::kSend},
    {"r", Command::kReceive},
    {"receive", Command::kReceive},
    {"b", Command::kBatch},
    {"batch", Command::kBatch},
    {"e", Command::kEndBatch},
    {"end", Command::kEndBatch},
    {"end-batch", Command::kEndBatch},
    {"p", Command::kPrint},
    {"print", Command::kPrint},
    {"l", Command::kList},
    {"list", Command::kList},
    {"q", Command::kQuit},
    {"quit", Command::kQuit},
    {"h", Command::kHelp},
    {"help", Command::kHelp},
    {"?", Command::kHelp},
    {"x", Command::kReopen},
    {"mkdir", Command::kMakeFolder},
};

// These ids tie the option table, the kProgramOnly list and the switch in take() together. A new
// option needs an entry in the table and a case in take(), and one in kProgramOnly if the popdown
// must not accept it.
enum OptionId : int { kHelp, kVersion, kName, kDir, kBaud, kNoXon, kPty, kPtyLink, kLine, kFd };

/// Every option of the program, and of the choices typed in the popdown.
constexpr OptionDefinition kOptions[] = {
    {"help", 'h', false, kHelp}, {"version", 0, false, kVersion}, {"name", 0, true, kName},
    {"dir", 0, true, kDir},      {"baud", 0, true, kBaud},        {"no-xon", 0, false, kNoXon},
    {"pty", 0, false, kPty},     {"pty-link", 0, true, kPtyLink}, {"line", 0, true, kLine},
    {"fd", 0, true, kFd},
};

/// Only on the program's own command line: the line and the program's
/// information, which no choice in the popdown can change.
constexpr int kProgramOnly[] = {kVersion, kPty, kPtyLink, kLine, kFd};

/// The options a choice typed in the popdown takes.
std::vector<OptionDefinition> popdown_options() {
  std::vector<OptionDefinition> options;
  for (const OptionDefinition& option : kOptions) {
    // Leaves help, name, dir, baud and no-xon. An option added to kOptions is therefore open to
    // the popdown unless it is listed in kProgramOnly.
    if (std::find(std::begin(kProgramOnly), std::end(kProgramOnly), option.id) ==
        std::end(kProgramOnly)) {
      options.push_back(option);
    }
  }
  return options;
}

// Accepts decimal text that strtol reads to its end and that lies within the two bounds, both
// included: "9600" passes, "9600x" stops at the x and fails. A number too big for long comes back
// as the largest long, which the callers' upper bounds reject. `value` may be overwritten even
// when the result is false.
bool parse_number(const std::string& text, long low, long high, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && value >= low && value <= high;
}

// Serves one parse and keeps references to the caller's settings and error, so both must outlive
// it.
class Parser {
 public:
  Parser(Settings& settings, std::string& error, bool program_line)
      : settings_(settings), error_(error), program_line_(program_line) {}

  // Words are handled strictly from left to right. Help or version ends the parse at once, without
  // check() and without looking at later words: "send --help" succeeds though no file is given,
  // while "nonsense --help" fails at its first word.
  bool parse(const std::vector<std::string>& args, const std::map<std::string, Command>& names) {
    const std::vector<OptionDefinition> options =
        program_line_ ? std::vector<OptionDefinition>(std::begin(kOptions), std::end(kOptions))
                      : popdown_options();
    OptionReader reader(options, args);
    CommandWord word;
    while (reader.next(word)) {
      if (word.option == nullptr) {
        if (!operand(word.value, names)) return false;
        continue;
      }
      if (word.option->id == kHelp) {
        settings_.command = Command::kHelp;
        return true;
      }
      if (word.option->id == kVersion) {
        settings_.command = Command::kVersion;
        return true;
      }
      if (!take(word)) return false;
    }
    // The loop also ends when the reader meets a word it cannot accept, so its problem must be
    // looked at before the settings are judged complete.
    if (!reader.problem().empty()) return fail(reader.problem());
    return check();
  }

 private:
  // Returns false so that a caller can record the reason and leave in one statement.
  bool fail(std::string reason) {
    error_ = std::move(reason);
    return false;
  }

  // Stores one option's value; a later option overrides an earlier one. The options for the line
  // all set settings_.line, so the last one given decides: "--line PATH --fd 3" uses descriptor 3,
  // though the device path stays stored.
  bool take(const CommandWord& word) {
    const std::string& value = word.value;
    long number;
    switch (word.option->id) {
      case kNoXon:
        settings_.stray_xon = false;
        return true;
      case kName:
        settings_.name = value;
        return true;
      case kDir:
        settings_.folder = value;
        return true;
      case kBaud:
        // The lower bound is 1 because 0 in Settings means no pacing; leaving the option out is
        // how to get that. The upper bound keeps the later cast to int in range.
        if (!parse_number(value, 1, 4000000, number))
          return fail(bad_value(word, "a line speed from 1 to 4000000"));
        settings_.baud = static_cast<int>(number);
        return true;
      case kPty:
        settings_.line = LineKind::kOwnPseudoTerminal;
        return true;
      case kPtyLink:
        settings_.line = LineKind::kOwnPseudoTerminal;
        settings_.pty_link = value;
        return true;
      case kLine:
        settings_.line = LineKind::kDevice;
        settings_.device = value;
        return true;
      case kFd:
        if (!parse_number(value, 0, 1 << 20, number))
          return fail(bad_value(word, "a descriptor's number"));
        settings_.line = LineKind::kDescriptor;
        settings_.descriptor = static_cast<int>(number);
        return true;
      // parse() returns on these two before it calls take().
      case kHelp:
      case kVersion:
        break;
    }
    return true;
  }

  // The first operand is the command and later ones are files, so "send send" sends a file called
  // send. This relies on command being kNone when the parse begins.
  bool operand(const std::string& arg, const std::map<std::string, Command>& names) {
    if (settings_.command != Command::kNone) {
      settings_.files.push_back(arg);
      return true;
    }
    auto found = names.find(arg);
    if (found == names.end()) return fail("unknown command '" + arg + "'");
    settings_.command = found->second;
    return true;
  }

  // Runs once all words are read, because options may follow the files: "send A B --name X" can be
  // refused only when both files and the name are known.
  bool check() {
    const size_t files = settings_.files.size();
    switch (settings_.command) {
      case Command::kNone:
        return fail("no command given");
      case Command::kSend:
        if (files == 0) return fail("send needs at least one file");
        if (!settings_.name.empty() && files > 1) return fail("--name names one file only");
        return true;
      case Command::kPrint:
        if (files != 1) return fail("print needs exactly one file");
        return true;
      case Command::kMakeFolder:
        if (files != 1) return fail("mkdir needs exactly one folder name");
        return true;
      // The remaining commands take no operand. This includes the word help: "help send" is
      // refused here, whereas "--help send" never reaches this check.
      default:
        if (files > 0) return fail("unexpected argument '" + settings_.files[0] + "'");
        return true;
    }
  }

  Settings& settings_;
  std::string& error_;
  bool program_line_;
};

}  // namespace

// Expects settings whose command is still kNone, as a default Settings has; otherwise the first
// operand would be stored as a file.
bool parse_command_line(const std::vector<std::string>& args, Settings& settings,
                        std::string& error) {
  return Parser(settings, error, true).parse(args, kCommands);
}

bool parse_popdown_choice(const std::vector<std::string>& words, const Settings& program,
                          Settings& choice, std::string& error) {
  // Works on a copy, so an option such as --dir typed with one choice is gone at the next, which
  // starts from `program` again.
  choice = program;
  // With the program's own command left in place, operand() would take the typed choice for a file
  // name.
  choice.command = Command::kNone;
  choice.files.clear();
  // A --name from the program's line is dropped: kept, it would apply to later sends and make a
  // send of two files fail in check().
  choice.name.clear();
  return Parser(choice, error, false).parse(words, kPopdownChoices);
}

// One string literal in static storage, so the caller has nothing to free. Its text is not built
// from kCommands or kOptions: a change to either table or to a default in Settings must be made
// here by hand.
const char* usage_text() {
  return "Usage: z88sim [options] COMMAND [FILE...]\n"
         "\n"
         "Plays a Z88's Import/Export popdown on a serial line, for trying\n"
         "and testing z88ie without a Z88.\n"
         "\n"
         "Commands (the popdown's menu choices):\n"
         "  send FILE...     Send: each file as ESC N name ESC F data ESC E\n"
         "  end-batch        End batch: ESC Z, which ends the host's batch capture\n"
         "  receive          Receive: store one file the host sends\n"
         "  batch            Batch receive: store files until the batch ends\n"
         "  print FILE       send FILE as printer output, then ESC ESC\n"
         "  popdown          type the choices above one after another (interactive),\n"
         "                   on one line that stays open\n"
         "\n"
         "The line (one of):\n"
         "  --pty            create a pseudo-terminal pair and print the path the\n"
         "                   host opens (the default)\n"
         "  --pty-link PATH  the same, and make PATH a symbolic link to that path\n"
         "  --line PATH      use the serial device or pseudo-terminal at PATH\n"
         "  --fd N           use the line already open on descriptor N\n"
         "\n"
         "Options:\n"
         "  --name NAME      the Z88 name to send one file under\n"
         "                   (default: \":RAM.0/\" and the file's base name)\n"
         "  --dir DIR        the Z88's RAM: where received files are stored and the\n"
         "                   popdown's Send reads (default: .), made if it is not there\n"
         "  --baud N         pace what is sent to N baud, as a real line would\n"
         "  --no-xon         leave out the stray XON bytes a real Z88 sends outside\n"
         "                   files and the FF 11 it sends when switched on\n"
         "  -h, --help       show this help\n"
         "      --version    show the version\n"
         "\n"
         "Received bytes are masked to 7 bits, as on the Z88: a file sent by the host\n"
         "on 8 bits with bytes above 0x7F is reported corrupted, or as a data error\n"
         "where such a byte becomes ESC. A received file is stored only as a Z88\n"
         "would store it: a name it cannot hold is refused ('Bad filename', 'File\n"
         "not found', 'File type mismatch', 'Poor data received'), which ends a\n"
         "batch receive, and an empty file is not kept (see man z88sim).\n"
         "Exit status: 0 when the exchange completed without an error, 1 when it\n"
         "did not (data error, corrupted file, line closed, file not stored), 2 for\n"
         "a usage error, 128 + N when signal N ended it.\n";
}

// Written by hand as well, and to be kept in step with kPopdownChoices and popdown_options(). It
// shows mostly the short spellings; the long ones, such as "receive" for "r", work too.
const char* popdown_help_text() {
  return "  s NAME...      Send the Z88 files NAME from the folder, the Z88's RAM:\n"
         "                 NOTE.TXT, DOCS/A.TXT, :RAM.0/DOCS/A.TXT; wildcards * and ?\n"
         "                 in a part, // for any depth (* the root's files, DOCS/*,\n"
         "                 A//*, //* every file); --name NAME for one file\n"
         "  e              End batch (after the last Send of a batch)\n"
         "  r              Receive one file\n"
         "  b              Batch receive\n"
         "  p FILE         Print the host file FILE (printer output, then ESC ESC)\n"
         "  l              List the files and folders of the RAM\n"
         "  mkdir NAME     Make the folder NAME (the Filer's Create Directory)\n"
         "  x              Leave the popdown and open it again\n"
         "  h              this help\n"
         "  q              Quit (Ctrl-D too)\n"
         "Options after a choice (--dir DIR, --baud N, --no-xon) hold for that\n"
         "choice only. Ctrl-C stops a choice that is waiting for the host; at the\n"
         "prompt it discards the line typed.\n";
}

}  // namespace z88sim
