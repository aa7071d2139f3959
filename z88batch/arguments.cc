#include "z88batch/arguments.h"

#include <string.h>

#include <vector>

const char* const kUsage =
    "Usage: z88batch create OUT FILE... [--text] [--prefix P] [--force]\n"
    "       z88batch list FILE\n"
    "       z88batch extract FILE [-C DIR] [--text | --lf] [--overwrite]\n"
    "       z88batch --help | --version\n"
    "\n"
    "Makes and unpacks the batch files that z88ie captures with key F, lists\n"
    "with key H and sends with key G.\n"
    "\n"
    "  create   write the FILEs into the batch file OUT, each under its base\n"
    "           name (a Z88 name: 1 to 12 letters, digits or '-', optionally\n"
    "           '.' and 1 to 3 more); OUT is replaced whole or not at all\n"
    "    --text        send host text: line ends become CR, Ctrl-Z ends a file\n"
    "    --prefix P    put P before each name, e.g. :RAM.1/LETTERS/\n"
    "    --force       take names the Z88 cannot hold, and a name twice\n"
    "  list     one line per file: NAME, TAB, CHECKSUM, TAB, LENGTH; then\n"
    "           Total, TAB, FILES, TAB, CHECKSUM, TAB, LENGTH (as key H); on a\n"
    "           terminal, control bytes in names are shown escaped, as \\033\n"
    "  extract  store every file under the part of its name after the last '/'\n"
    "    -C DIR        into DIR (default: the current directory)\n"
    "    --text        store as a text receive does: CR and LF become CR LF\n"
    "    --lf          store as text with Linux line ends: CR and LF become LF\n"
    "    --overwrite   replace files that exist\n"
    "\n"
    "Exit status: 0 success, 1 failure, 2 a wrong command line.\n";

namespace {

Command usage_error(std::string problem) {
  Command command;
  command.kind = Command::Kind::kUsageProblem;
  command.problem = std::move(problem);
  return command;
}

// Options of one command; those with a value take the next word.
struct OptionRule {
  const char* name;
  bool takes_value;
};

}  // namespace

Command parse_arguments(int argc, char** argv) {
  if (argc < 2) return usage_error("no command given");
  const std::string word = argv[1];
  Command command;
  std::vector<OptionRule> options;
  if (word == "--help" || word == "-h") {
    command.kind = Command::Kind::kHelp;
    return command;
  } else if (word == "--version") {
    command.kind = Command::Kind::kVersion;
    return command;
  } else if (word == "create") {
    command.kind = Command::Kind::kCreate;
    options = {{"--text", false}, {"--prefix", true}, {"--force", false}};
  } else if (word == "list") {
    command.kind = Command::Kind::kList;
  } else if (word == "extract") {
    command.kind = Command::Kind::kExtract;
    options = {{"-C", true}, {"--text", false}, {"--lf", false}, {"--overwrite", false}};
  } else {
    return usage_error("unknown command '" + word + "'");
  }

  std::vector<std::string> operands;
  bool options_ended = false;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      command.kind = Command::Kind::kHelp;
      return command;
    }
    std::string value;
    bool has_value = false;
    if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg.resize(equals);
      has_value = true;
    }
    const OptionRule* rule = nullptr;
    for (const OptionRule& o : options) {
      if (arg == o.name) rule = &o;
    }
    if (!rule) return usage_error("'" + arg + "' is not an option of " + word);
    if (rule->takes_value && !has_value) {
      if (i + 1 >= argc) return usage_error(arg + " needs a value");
      value = argv[++i];
    } else if (!rule->takes_value && has_value) {
      return usage_error(arg + " takes no value");
    }
    if (arg == "--text") {
      command.create.text = command.extract.text = true;
    } else if (arg == "--prefix") {
      command.create.prefix = value;
    } else if (arg == "--force") {
      command.create.force = true;
    } else if (arg == "--lf") {
      command.extract.lf = true;
    } else if (arg == "-C") {
      command.extract.directory = value;
    } else if (arg == "--overwrite") {
      command.extract.overwrite = true;
    }
  }

  switch (command.kind) {
    case Command::Kind::kCreate:
      if (operands.size() < 2) return usage_error("create needs OUT and at least one FILE");
      command.create.output = operands[0];
      command.create.files.assign(operands.begin() + 1, operands.end());
      break;
    case Command::Kind::kList:
      if (operands.size() != 1) return usage_error("list takes one batch file");
      command.list = operands[0];
      break;
    default:
      if (operands.size() != 1) return usage_error("extract takes one batch file");
      command.extract.batch = operands[0];
      break;
  }
  return command;
}
