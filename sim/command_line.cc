/*
 * Turns a list of words into Settings, for the program's own command line and for each line typed
 * in the popdown. Both entry points run the same Parser with a different table of command names
 * and a flag that says which options exist there. The Parser builds getopt_long's tables from
 * kOptions, stores options and operands as they come, and checks the whole only at the end, since
 * options and operands may be mixed. The first error stops it, with the message in `error` and the
 * settings possibly half filled. getopt_long keeps its place in global variables, so two parses
 * must not run at the same time.
 */
#include "sim/command_line.h"

#include <getopt.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace z88sim {

namespace {

// The names accepted as the first operand on the program's command line. Matching is exact, so
// "Send" or "sen" is unknown.
const std::map<std::string, Command> kCommands = {
    {"send", Command::kSend},   {"receive", Command::kReceive},
    {"batch", Command::kBatch}, {"end-batch", Command::kEndBatch},
    {"print", Command::kPrint}, {"popdown", Command::kPopdown},
    {"help", Command::kHelp},
};

// Several spellings lead to one command. "popdown" is absent, so it is an unknown command here,
// while listing, quitting, reopening and making a folder can be asked for only here.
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

enum class OptionId { kHelp, kVersion, kName, kDir, kBaud, kNoXon, kPty, kPtyLink, kLine, kFd };

// One row feeds both of getopt_long's tables, the long and the short, so an option is declared
// once; what it does is in Parser::take.
struct OptionEntry {
  const char* name;
  bool takes_value;
  char short_name;  ///< 0 for none
  /// Only on the program's own command line: the line and the program's
  /// information, which no choice in the popdown can change.
  bool program_only;
  OptionId id;
};

/// Every option of the program, and of the choices typed in the popdown.
constexpr OptionEntry kOptions[] = {
    {"help", false, 'h', false, OptionId::kHelp}, {"version", false, 0, true, OptionId::kVersion},
    {"name", true, 0, false, OptionId::kName},    {"dir", true, 0, false, OptionId::kDir},
    {"baud", true, 0, false, OptionId::kBaud},    {"no-xon", false, 0, false, OptionId::kNoXon},
    {"pty", false, 0, true, OptionId::kPty},      {"pty-link", true, 0, true, OptionId::kPtyLink},
    {"line", true, 0, true, OptionId::kLine},     {"fd", true, 0, true, OptionId::kFd},
};

/// getopt_long's code for a long option without a short one: past every
/// character, and the entry's index in kOptions.
constexpr int kFirstLongCode = 256;

// The whole text must be the number: for "9600x" strtol stops at the x, so *end is not the NUL and
// the text is refused. Empty text is refused beforehand, as strtol would make a plain 0 of it. A
// number too big for a long comes back as the largest long, which the range test then rejects.
// `value` is written even when the result is false, so callers use it only after true.
bool parse_number(const std::string& text, long low, long high, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && value >= low && value <= high;
}

// Serves one parse: it writes straight into the caller's settings and error, which must outlive
// it.
class Parser {
 public:
  Parser(Settings& settings, std::string& error, bool program_line)
      : settings_(settings), error_(error), program_line_(program_line) {
    for (size_t i = 0; i < std::size(kOptions); ++i) {
      const OptionEntry& entry = kOptions[i];
      // An option left out of the tables is refused by getopt_long itself, so --line typed in the
      // popdown is reported as unknown without a test of its own.
      if (entry.program_only && !program_line_) continue;
      active_.push_back(&entry);
      // The code must lead back to the row in entry_of: --help returns 'h', while --version, at
      // index 1, returns 256 + 1 = 257.
      const int code =
          entry.short_name != 0 ? entry.short_name : kFirstLongCode + static_cast<int>(i);
      long_options_.push_back(
          {entry.name, entry.takes_value ? required_argument : no_argument, nullptr, code});
      if (entry.short_name != 0) {
        short_options_ += entry.short_name;
        if (entry.takes_value) short_options_ += ':';
      }
    }
    // getopt_long finds the end of its table by this row of zeros.
    long_options_.push_back({nullptr, 0, nullptr, 0});
  }

  bool parse(const std::vector<std::string>& args, const std::map<std::string, Command>& names) {
    std::vector<std::string> words = args;
    // getopt_long takes the first word for the program's name and skips it, so one has to stand
    // there.
    words.insert(words.begin(), "z88sim");
    std::vector<char*> argv;
    // The pointers lead into `words`, which must not grow or change from here on; optarg points
    // there too. What is kept in the settings is copied out of it.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    // '-': operands come back in their place (code 1), so the command may
    // stand anywhere, whatever POSIXLY_CORRECT says; ':': no messages of
    // getopt's own, and a missing value told from an unknown option.
    const std::string optstring = "-:" + short_options_;
    opterr = 0;
    optind = 0;  // a full new start: the popdown parses every line it is given
    for (;;) {
      // The word getopt_long reads next, for the option's name as written.
      const int next = optind == 0 ? 1 : optind;
      // Noted before the call because getopt_long moves optind on: after "--baud 9600" it already
      // stands past the value, and the messages need "--baud".
      const std::string word = next < argc ? argv[static_cast<size_t>(next)] : "";
      const int code =
          getopt_long(argc, argv.data(), optstring.c_str(), long_options_.data(), nullptr);
      if (code == -1) break;
      // Code 1 stands for an operand, with its text in optarg.
      if (code == 1) {
        if (!operand(optarg, names)) return false;
        continue;
      }
      if (code == '?' || code == ':') return bad_option(code, word);
      const OptionEntry* entry = entry_of(code);
      if (abbreviated(word, *entry)) return fail("unknown option '" + written(word) + "'");
      // Returns at once, without check, so --help needs no command and the words after it are not
      // looked at. It also replaces a command already read: "send --help" gives help, not a
      // complaint about missing files. An error in an earlier word still comes first.
      if (entry->id == OptionId::kHelp) {
        settings_.command = Command::kHelp;
        return true;
      }
      if (entry->id == OptionId::kVersion) {
        settings_.command = Command::kVersion;
        return true;
      }
      // optarg is null for an option without a value, and a std::string must not be made from a
      // null pointer.
      if (!take(*entry, optarg != nullptr ? optarg : "")) return false;
    }
    // After "--", every word is an operand, the command among them.
    for (int i = optind; i < argc; ++i) {
      if (!operand(argv[i], names)) return false;
    }
    return check();
  }

 private:
  // Returns false so that a caller can report and leave in one statement.
  bool fail(std::string reason) {
    error_ = std::move(reason);
    return false;
  }

  // Codes from 256 on are indexes into kOptions; smaller ones are short letters, looked for only
  // among the options in force. Null when no option has that letter.
  const OptionEntry* entry_of(int code) const {
    if (code >= kFirstLongCode) return &kOptions[code - kFirstLongCode];
    for (const OptionEntry* entry : active_) {
      if (entry->short_name == code) return entry;
    }
    return nullptr;
  }

  /// A long option as written: the word without its "=value".
  static std::string written(const std::string& word) { return word.substr(0, word.find('=')); }

  /// Whether `word` names `entry` by an abbreviation, which getopt_long
  /// takes; only whole names are options here, as they always were.
  static bool abbreviated(const std::string& word, const OptionEntry& entry) {
    // "--baud=9600" is compared as "--baud" and passes; "--ba" does not. A short option such as -h
    // does not begin with two dashes and is never an abbreviation.
    return word.starts_with("--") && written(word) != std::string("--") + entry.name;
  }

  /// The message for what getopt_long refused: `code` '?' (an unknown
  /// option, or a value given to one that takes none) or ':' (a value
  /// missing), `word` the argument it was in.
  bool bad_option(int code, const std::string& word) {
    // getopt_long leaves 0 in optopt for a long name it does not know, the character for an
    // unknown short option, and the option's own code when only its value is wrong.
    const OptionEntry* entry = optopt != 0 ? entry_of(optopt) : nullptr;
    // The abbreviation test comes before the messages about values, so "--nam" without a value is
    // reported as unknown, not as --name lacking one.
    if (word.starts_with("--") && (entry == nullptr || abbreviated(word, *entry))) {
      return fail("unknown option '" + written(word) + "'");
    }
    if (entry == nullptr) {
      return fail(std::string("unknown option '-") + static_cast<char>(optopt) + "'");
    }
    // Messages give the long name even when the short one was typed.
    const std::string name = std::string("--") + entry->name;
    if (code == ':') return fail("option " + name + " needs a value");
    return fail("option " + name + " takes no value");
  }

  // Stores one option. A repeated option overwrites the earlier value, and the options that choose
  // the line all set settings_.line, so the last one given decides. A plain --pty leaves a path
  // set by --pty-link in place.
  bool take(const OptionEntry& entry, const std::string& value) {
    long number;
    switch (entry.id) {
      case OptionId::kNoXon:
        // There is no option that turns this on again, so a popdown started with --no-xon keeps it
        // off for its choices.
        settings_.stray_xon = false;
        return true;
      case OptionId::kName:
        settings_.name = value;
        return true;
      case OptionId::kDir:
        settings_.folder = value;
        return true;
      case OptionId::kBaud:
        // The range is tested on the long, before the cast, so the value fits an int.
        if (!parse_number(value, 1, 4000000, number)) return fail("bad line speed '" + value + "'");
        settings_.baud = static_cast<int>(number);
        return true;
      case OptionId::kPty:
        settings_.line = LineKind::kOwnPseudoTerminal;
        return true;
      case OptionId::kPtyLink:
        settings_.line = LineKind::kOwnPseudoTerminal;
        settings_.pty_link = value;
        return true;
      case OptionId::kLine:
        settings_.line = LineKind::kDevice;
        settings_.device = value;
        return true;
      case OptionId::kFd:
        if (!parse_number(value, 0, 1 << 20, number)) return fail("bad descriptor '" + value + "'");
        settings_.line = LineKind::kDescriptor;
        settings_.descriptor = static_cast<int>(number);
        return true;
      // Not reached from parse, which handles both before it calls take; they are listed so that
      // the switch names every OptionId.
      case OptionId::kHelp:
      case OptionId::kVersion:
        break;
    }
    return true;
  }

  // The first operand is the command and the later ones are its files, in the order given: in
  // "send send" the second word is a file name. This works only if the command is kNone when the
  // parse starts.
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

  // Runs after the last word, as --name may come before or after the files it is tested against.
  bool check() {
    const size_t files = settings_.files.size();
    switch (settings_.command) {
      case Command::kNone:
        return fail("no command given");
      case Command::kSend:
        if (files == 0) return fail("send needs at least one file");
        // An empty name counts as no name, so --name "" with several files passes.
        if (!settings_.name.empty() && files > 1) return fail("--name names one file only");
        return true;
      case Command::kPrint:
        if (files != 1) return fail("print needs exactly one file");
        return true;
      case Command::kMakeFolder:
        if (files != 1) return fail("mkdir needs exactly one folder name");
        return true;
      default:
        // Every other command takes no files, "help" included: "help send" fails with "unexpected
        // argument 'send'", naming the first word too many.
        if (files > 0) return fail("unexpected argument '" + settings_.files[0] + "'");
        return true;
    }
  }

  Settings& settings_;
  std::string& error_;
  bool program_line_;
  // Points into kOptions, which lasts for the whole run.
  std::vector<const OptionEntry*> active_;
  std::vector<option> long_options_;
  // The letters alone; parse puts the "-:" in front.
  std::string short_options_;
};

}  // namespace

// Settings are filled in place, so after a false result they may hold the options read before the
// error.
bool parse_command_line(const std::vector<std::string>& args, Settings& settings,
                        std::string& error) {
  return Parser(settings, error, true).parse(args, kCommands);
}

bool parse_popdown_choice(const std::vector<std::string>& words, const Settings& program,
                          Settings& choice, std::string& error) {
  // Starting from the program's settings makes its options the defaults, and `program` itself is
  // left unchanged: after --baud 9600 on the program's line, a choice with --baud 1200 runs at
  // 1200 and the next one at 9600 again. Command, files and name belong to a single choice and are
  // cleared; with the command left set, operand would take the choice's first word for a file.
  choice = program;
  choice.command = Command::kNone;
  choice.files.clear();
  choice.name.clear();
  return Parser(choice, error, false).parse(words, kPopdownChoices);
}

// Written by hand, not built from kCommands and kOptions, so a change to either table must be made
// here as well.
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

// Shows one spelling for each choice; the longer ones and "?" are accepted through kPopdownChoices
// without being listed. It too must be kept in step with that table by hand.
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
