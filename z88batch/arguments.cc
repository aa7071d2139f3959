/*
 * Turns the command line into one Command. The first word picks the command and its option bit,
 * read_options sorts the remaining words into settings and operands, and parse_arguments then
 * checks the operands against the chosen command and moves them into its fields. The first mistake
 * found ends the work and comes back as a Command of kind kUsageProblem carrying the text, so
 * nothing is printed here. Which command takes which option is decided by the option table alone;
 * the code that stores an option does not ask which command is running.
 */
#include "z88batch/arguments.h"

#include <vector>

#include "process/option_reader.h"

// A const at namespace scope is private to its file unless declared extern before; the declaration
// in the header included above is what lets other files link to this one.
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
    "           '.' and 1 to 3 more; 49 characters at most as the name\n"
    "           stands on the Z88, its device in front); OUT is\n"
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
  // One bit for each command, so that a rule can name several: kForCreate | kForExtract is 1 | 4 =
  // 5, and 5 & kForList (2) is 0, so list does not get that option.
  kForCreate = 1u << 0,
  kForList = 1u << 1,
  kForExtract = 1u << 2,
  kForFolders = 1u << 3,
  kForCheck = 1u << 4,
  kForDiff = 1u << 5,
  // A new command's bit belongs here too, or --help after its command word would not be among its
  // options.
  kForEvery = kForCreate | kForList | kForExtract | kForFolders | kForCheck | kForDiff,
};

// What each option is known by.
enum OptionId : int {
  // An id goes out in an option's definition and comes back in take(), so each needs a row in
  // kOptions and a case there; without the case the option would be accepted and change nothing.
  kText,
  kPrefix,
  kForce,
  kDirectory,
  kJunkPaths,
  kLf,
  kOverwrite,
  kDevice,
  kVerbose,
  kHelp
};

// Every option of every command, once, and the commands that take it.
struct OptionRule {
  OptionDefinition option;
  unsigned commands;
};

// Within a definition: the long name or nullptr, the letter or 0, whether a value follows, and the
// id.
constexpr OptionRule kOptions[] = {
    {{"text", 0, false, kText}, kForCreate | kForExtract},
    {{"prefix", 0, true, kPrefix}, kForCreate},
    {{"force", 0, false, kForce}, kForCreate},
    {{nullptr, 'C', true, kDirectory}, kForCreate | kForExtract},
    {{"junk-paths", 'j', false, kJunkPaths}, kForExtract},
    {{"lf", 0, false, kLf}, kForExtract},
    {{"overwrite", 0, false, kOverwrite}, kForExtract},
    {{"device", 0, true, kDevice}, kForFolders | kForCheck},
    {{"verbose", 'v', false, kVerbose}, kForCreate | kForExtract},
    {{"help", 'h', false, kHelp}, kForEvery},
};

// Starts from a fresh Command, so options stored before the mistake was met are not passed on.
Command usage_error(std::string problem) {
  Command command;
  command.kind = Command::Kind::kUsageProblem;
  command.problem = std::move(problem);
  return command;
}

// Stores one option; word.option must not be null. An option that create and extract share is
// written to both requests, as the command is not known here. If an option with a value comes
// twice, the later value replaces the earlier.
void take(const CommandWord& word, Command& command) {
  switch (word.option->id) {
    case kText:
      command.create.text = command.extract.text = true;
      break;
    case kPrefix:
      command.create.prefix = word.value;
      break;
    case kForce:
      command.create.force = true;
      break;
    case kLf:
      command.extract.lf = true;
      break;
    case kDirectory:
      command.create.directory = command.extract.directory = word.value;
      // Kept beside the path so that parse_arguments can tell that -C was given without judging
      // the path itself.
      command.create.from_directory = true;
      break;
    case kJunkPaths:
      command.extract.junk_paths = true;
      break;
    case kOverwrite:
      command.extract.overwrite = true;
      break;
    case kDevice:
      command.device = word.value;
      break;
    case kVerbose:
      command.create.verbose = command.extract.verbose = true;
      break;
    case kHelp:
      // Overwrites the command's own kind, which stops read_options and makes parse_arguments skip
      // the operand checks.
      command.kind = Command::Kind::kHelp;
      break;
  }
}

// Reads the options and operands after the command word into `command` and
// `operands`, with the options of the command `command_bit`; false with
// `problem` set at the first word that is wrong.
bool read_options(int argc, char** argv, unsigned command_bit, Command& command,
                  std::vector<std::string>& operands, std::string& problem) {
  std::vector<OptionDefinition> options;
  for (const OptionRule& rule : kOptions) {
    // Another command's option never reaches the reader, which therefore has no definition for it:
    // with list (2), --text (5) is left out.
    if (rule.commands & command_bit) options.push_back(rule.option);
  }
  OptionReader reader(options, std::vector<std::string>(argv, argv + argc));
  CommandWord word;
  while (reader.next(word)) {
    // A word without an option is an operand. Their order is kept, as the first one later becomes
    // OUT or the batch file.
    if (word.option == nullptr) {
      operands.push_back(word.value);
      continue;
    }
    take(word, command);
    // Words after --help are not read, so a mistake behind it does not matter, and the operands
    // may be incomplete.
    if (command.kind == Command::Kind::kHelp) return true;
  }
  // next() gives false at the end of the words as well as at a wrong one; the problem text tells
  // the two apart.
  problem = reader.problem();
  return problem.empty();
}

}  // namespace

Command parse_arguments(int argc, char** argv) {
  if (argc < 2) return usage_error("no command given");
  const std::string word = argv[1];
  Command command;
  // Left unset, as each branch below either sets it or returns.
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
  // Skips the program's name and the command word; with no more words the count is 0 and the
  // reader gets an empty list.
  if (!read_options(argc - 2, argv + 2, command_bit, command, operands, problem)) {
    return usage_error(problem);
  }
  // The kind is looked at again because --help among the options may have changed it.
  switch (command.kind) {
    case Command::Kind::kHelp:
      break;
    case Command::Kind::kCreate:
      // With -C, OUT alone is enough and files stays empty; without it, "create OUT" has one
      // operand and is refused.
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
      // The default device passes through this test too when --device is not given.
      if (!is_receiving_device(command.device)) {
        return usage_error(bad_value({nullptr, "--device", command.device}, ":RAM.0 to :RAM.3"));
      }
      command.batch = operands[0];
      break;
    case Command::Kind::kDiff:
      if (operands.size() != 2) return usage_error("diff takes two batch files, OLD and NEW");
      command.batch = operands[0];
      command.new_batch = operands[1];
      break;
    // Only extract arrives here: kVersion has returned above and no branch leaves kUsageProblem. A
    // new command needs its own case, or its operands would be read as extract's.
    default:
      if (operands.empty()) return usage_error("extract needs a batch file");
      command.extract.batch = operands[0];
      command.extract.patterns.assign(operands.begin() + 1, operands.end());
      break;
  }
  return command;
}
