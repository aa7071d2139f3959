#include "z88batch/arguments.h"

#include <getopt.h>
#include <string.h>

#include <vector>

const char kUsage[] =
    "Usage: z88batch create OUT FILE... [--text] [--prefix P] [--force] [-v]\n"
    "       z88batch create OUT -C DIR [PATH...] [--text] [--force] [-v]\n"
    "       z88batch list FILE [NAME...]\n"
    "       z88batch extract FILE [NAME...] [-C DIR] [-j] [--text | --lf] [--overwrite]\n"
    "                        [-v]\n"
    "       z88batch folders FILE [--device D]\n"
    "       z88batch check FILE [--device D]\n"
    "       z88batch diff OLD NEW\n"
    "       z88batch --help | --version\n"
    "\n"
    "Makes and unpacks the batch files that z88ie captures with key F, lists\n"
    "with key H and sends with key G.\n"
    "\n"
    "  create   write the FILEs into the batch file OUT, each under its base\n"
    "           name (a Z88 name: 1 to 12 letters, digits or '-', optionally\n"
    "           '.' and 1 to 3 more; 49 characters at most in all); OUT is\n"
    "           replaced whole or not at all\n"
    "    -C DIR        instead, every regular file under DIR (or under the\n"
    "                  PATHs in DIR), named by its path below DIR, a first\n"
    "                  folder RAM.N standing for :RAM.N; a folder's own files\n"
    "                  before those of its subfolders\n"
    "    --text        send host text: line ends become CR, Ctrl-Z ends a file\n"
    "    --prefix P    put P before each name, e.g. :RAM.1/LETTERS/\n"
    "    --force       take names the Z88 cannot hold, and a name twice\n"
    "    -v, --verbose  name each file as it is packed, by its name in OUT\n"
    "  list     one line per file: NAME, TAB, CHECKSUM, TAB, LENGTH; then\n"
    "           Total, TAB, FILES, TAB, CHECKSUM, TAB, LENGTH; on a terminal,\n"
    "           key H's listing instead, control bytes in names escaped (\\033)\n"
    "  extract  store every file under its name's path, the device's colon\n"
    "           dropped (:RAM.0/A/B.TXT as RAM.0/A/B.TXT), making folders\n"
    "    -C DIR        into DIR (default: the current directory)\n"
    "    -j, --junk-paths  store under the part of the name after the last '/'\n"
    "    --text        store as a text receive does: CR and LF become CR LF\n"
    "    --lf          store as text with Linux line ends: CR and LF become LF\n"
    "    --overwrite   replace files that exist\n"
    "    -v, --verbose  name each file as it is stored, by its path in DIR\n"
    "  NAME     list or extract only the files whose whole name matches one\n"
    "           of these shell patterns ('*' matches '/' too); a NAME that\n"
    "           matches nothing is a failure\n"
    "  folders  the folders a restore needs, parents first, as Z88 names with\n"
    "           their device, as they are typed into the Filer\n"
    "  check    say of each file the Z88 cannot store under its name what\n"
    "           the Z88 will do with it, and whether the restore ends there\n"
    "    --device D    with folders and check: the Panel's Default device,\n"
    "                  where a name without one goes: :RAM.0 (as from the\n"
    "                  factory) to :RAM.3\n"
    "  diff     one line per file that differs between the batch files OLD\n"
    "           and NEW, by name as it stands: '+ NAME' only in NEW, '- NAME'\n"
    "           only in OLD, 'M NAME' other data; names in byte order, shown\n"
    "           as list shows them; of a name given twice the later counts\n"
    "\n"
    "Exit status: 0 success, 1 failure, 2 a wrong command line; of diff:\n"
    "0 the same files and data, 1 they differ, 2 a batch not read through\n"
    "or a wrong command line.\n";

namespace {

// The commands an option belongs to, as bits.
enum : unsigned {
  kForCreate = 1u << 0,
  kForList = 1u << 1,
  kForExtract = 1u << 2,
  kForFolders = 1u << 3,
  kForCheck = 1u << 4,
  kForDiff = 1u << 5,
  kForEvery = kForCreate | kForList | kForExtract | kForFolders | kForCheck | kForDiff,
};

// What getopt_long returns for an option without a letter of its own; above
// every byte, so none is taken for a letter.
enum OptionCode : int {
  kOptionText = 256,
  kOptionPrefix,
  kOptionForce,
  kOptionLf,
  kOptionOverwrite,
  kOptionVersion,
  kOptionDevice,
};

// Every option of every command, once: getopt_long's table and its letters
// are made from it, and it says which commands take each option.
struct OptionRule {
  const char* long_name;  ///< without the "--", or null for a letter alone
  char letter;            ///< the short form, or 0
  bool takes_value;
  int code;
  unsigned commands;
};

constexpr OptionRule kOptions[] = {
    {"text", 0, false, kOptionText, kForCreate | kForExtract},
    {"prefix", 0, true, kOptionPrefix, kForCreate},
    {"force", 0, false, kOptionForce, kForCreate},
    {nullptr, 'C', true, 'C', kForCreate | kForExtract},
    {"junk-paths", 'j', false, 'j', kForExtract},
    {"lf", 0, false, kOptionLf, kForExtract},
    {"overwrite", 0, false, kOptionOverwrite, kForExtract},
    {"device", 0, true, kOptionDevice, kForFolders | kForCheck},
    {"verbose", 'v', false, 'v', kForCreate | kForExtract},
    {"help", 'h', false, 'h', kForEvery},
};

// What getopt_long returns for each word that is no option, in order, when
// its letters start with '-'.
constexpr int kOperand = 1;

const OptionRule* rule_for(int code) {
  for (const OptionRule& rule : kOptions) {
    if (rule.code == code) return &rule;
  }
  return nullptr;
}

// The option as the messages name it: its long form if it has one.
std::string shown(const OptionRule& rule) {
  return rule.long_name ? std::string("--") + rule.long_name : std::string("-") + rule.letter;
}

Command usage_error(std::string problem) {
  Command command;
  command.kind = Command::Kind::kUsageProblem;
  command.problem = std::move(problem);
  return command;
}

// Reads the options and operands after the command word `word`.
class OptionReader {
 public:
  OptionReader() {
    // '-': operands come back in order as kOperand, whatever POSIXLY_CORRECT
    // says, so that options and operands mix as they always have; ':': a
    // missing value is told apart from an unknown option.
    letters_ = "-:";
    for (const OptionRule& rule : kOptions) {
      if (rule.letter) {
        letters_ += rule.letter;
        if (rule.takes_value) letters_ += ':';
      }
      if (rule.long_name) {
        longs_.push_back({rule.long_name, rule.takes_value ? required_argument : no_argument,
                          nullptr, rule.code});
      }
    }
    longs_.push_back({nullptr, 0, nullptr, 0});
  }

  // Reads argv[1..] (argv[0] being the command word) into `command`; false
  // with `problem` set at the first word that is wrong.
  bool read(int argc, char** argv, unsigned command_bit, Command& command,
            std::vector<std::string>& operands, std::string& problem) {
    const std::string word = argv[0];
    opterr = 0;
    optind = 0;  // a full start, as glibc takes it
    for (;;) {
      // The word getopt_long reads now (optind 0 stands for 1).
      const int at = optind == 0 ? 1 : optind;
      const std::string typed = at < argc ? argv[at] : "";
      const int code = getopt_long(argc, argv, letters_.c_str(), longs_.data(), nullptr);
      if (code == -1) break;
      if (code == kOperand) {
        operands.push_back(optarg);
        continue;
      }
      const OptionRule* rule =
          code == ':' || code == '?' ? (optopt != 0 ? rule_for(optopt) : nullptr) : rule_for(code);
      // getopt_long takes an abbreviation of a long name; only whole names
      // are options here, as they always were.
      if (rule && abbreviated(typed, *rule)) {
        problem = "'" + typed.substr(0, typed.find('=')) + "' is not an option of " + word;
        return false;
      }
      if (code == ':') {
        problem = (rule ? shown(*rule) : typed) + " needs a value";
        return false;
      }
      if (code == '?') {
        if (rule && typed.starts_with("--")) {
          problem = shown(*rule) + " takes no value";
        } else if (optopt != 0 && !typed.starts_with("--")) {
          problem =
              "'" + std::string("-") + static_cast<char>(optopt) + "' is not an option of " + word;
        } else {
          problem = "'" + typed.substr(0, typed.find('=')) + "' is not an option of " + word;
        }
        return false;
      }
      if (!(rule->commands & command_bit)) {
        problem = "'" + shown(*rule) + "' is not an option of " + word;
        return false;
      }
      take(code, optarg, command);
      if (command.kind == Command::Kind::kHelp) return true;
    }
    // What follows "--" is operands alone.
    for (int i = optind; i < argc; ++i) operands.push_back(argv[i]);
    return true;
  }

 private:
  // Whether `typed` names the long option of `rule` by a part of its name.
  static bool abbreviated(const std::string& typed, const OptionRule& rule) {
    return typed.starts_with("--") && rule.long_name &&
           typed.substr(0, typed.find('=')) != std::string("--") + rule.long_name;
  }

  static void take(int code, const char* value, Command& command) {
    switch (code) {
      case kOptionText:
        command.create.text = command.extract.text = true;
        break;
      case kOptionPrefix:
        command.create.prefix = value;
        break;
      case kOptionForce:
        command.create.force = true;
        break;
      case kOptionLf:
        command.extract.lf = true;
        break;
      case 'C':
        command.create.directory = command.extract.directory = value;
        command.create.from_directory = true;
        break;
      case 'j':
        command.extract.junk_paths = true;
        break;
      case kOptionOverwrite:
        command.extract.overwrite = true;
        break;
      case kOptionDevice:
        command.device = value;
        break;
      case 'v':
        command.create.verbose = command.extract.verbose = true;
        break;
      case 'h':
        command.kind = Command::Kind::kHelp;
        break;
    }
  }

  std::string letters_;
  std::vector<option> longs_;
};

}  // namespace

Command parse_arguments(int argc, char** argv) {
  if (argc < 2) return usage_error("no command given");
  const std::string word = argv[1];
  Command command;
  unsigned command_bit;
  if (word == "--help" || word == "-h") {
    command.kind = Command::Kind::kHelp;
    return command;
  } else if (word == "--version") {
    command.kind = Command::Kind::kVersion;
    return command;
  } else if (word == "create") {
    command.kind = Command::Kind::kCreate;
    command_bit = kForCreate;
  } else if (word == "list") {
    command.kind = Command::Kind::kList;
    command_bit = kForList;
  } else if (word == "extract") {
    command.kind = Command::Kind::kExtract;
    command_bit = kForExtract;
  } else if (word == "folders") {
    command.kind = Command::Kind::kFolders;
    command_bit = kForFolders;
  } else if (word == "check") {
    command.kind = Command::Kind::kCheck;
    command_bit = kForCheck;
  } else if (word == "diff") {
    command.kind = Command::Kind::kDiff;
    command_bit = kForDiff;
  } else {
    return usage_error("unknown command '" + word + "'");
  }

  std::vector<std::string> operands;
  std::string problem;
  if (!OptionReader().read(argc - 1, argv + 1, command_bit, command, operands, problem)) {
    return usage_error(problem);
  }
  switch (command.kind) {
    case Command::Kind::kHelp:
      break;
    case Command::Kind::kCreate:
      if (command.create.from_directory) {
        if (operands.empty()) return usage_error("create needs OUT");
        if (!command.create.prefix.empty()) {
          return usage_error("--prefix and -C do not go together");
        }
      } else if (operands.size() < 2) {
        return usage_error("create needs OUT and at least one FILE");
      }
      command.create.output = operands[0];
      command.create.files.assign(operands.begin() + 1, operands.end());
      break;
    case Command::Kind::kList:
      if (operands.empty()) return usage_error("list needs a batch file");
      command.batch = operands[0];
      command.patterns.assign(operands.begin() + 1, operands.end());
      break;
    case Command::Kind::kFolders:
    case Command::Kind::kCheck:
      if (operands.size() != 1) return usage_error(word + " takes one batch file");
      if (!is_receiving_device(command.device)) {
        return usage_error("--device takes :RAM.0 to :RAM.3, not '" + command.device + "'");
      }
      command.batch = operands[0];
      break;
    case Command::Kind::kDiff:
      if (operands.size() != 2) return usage_error("diff takes two batch files, OLD and NEW");
      command.batch = operands[0];
      command.new_batch = operands[1];
      break;
    default:
      if (operands.empty()) return usage_error("extract needs a batch file");
      command.extract.batch = operands[0];
      command.extract.patterns.assign(operands.begin() + 1, operands.end());
      break;
  }
  return command;
}
