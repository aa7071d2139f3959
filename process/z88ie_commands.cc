/*
 * Holds the command table as compile-time constants and derives everything else from its rows. A
 * caller finds a row by name or walks them all, then passes it to the functions that build its
 * synopsis, its indented help and its option definitions. Nothing here changes at run time, so the
 * order of calls is free. The strings and vectors are built afresh for each caller, while rows are
 * handed out as views into the table.
 */
#include "process/z88ie_commands.h"

namespace {

// Options that more than one command takes are defined once, so that their name, value and id are
// the same in each list below.
constexpr CommandOption kBinary = {"binary", nullptr, kBinaryOption};
constexpr CommandOption kTimeout = {"timeout", "S", kTimeoutOption};
constexpr CommandOption kEightBit = {"8bit", nullptr, kEightBitOption};
constexpr CommandOption kWait = {"wait", "S", kWaitOption};

// The order within a list is the order the synopsis shows. The lists need static storage, as the
// table's rows only hold spans over them.
constexpr CommandOption kReceiveOptions[] = {
    kBinary, {"lf", nullptr, kLfOption}, {"no-clobber", nullptr, kNoClobberOption}, kTimeout};
constexpr CommandOption kSendOptions[] = {kBinary, kEightBit, kWait, {"as", "NAME", kAsOption}};
constexpr CommandOption kBackupOptions[] = {kTimeout};
constexpr CommandOption kRestoreOptions[] = {kWait, kEightBit};
constexpr CommandOption kPrintOptions[] = {kTimeout};

// The help lines are at most 56 columns, so that behind z88ie-serial's
// column of 24 they fit a terminal of 80.
constexpr Z88ieCommand kCommands[] = {
    {"receive", CommandKind::kReceive, false, kReceiveOptions,
     "key A: one file from the Z88's Send, into the current\n"
     "directory under the Z88's name (C with --binary)\n"},
    {"send", CommandKind::kSend, true, kSendOptions,
     "key B: FILE to the Z88's Receive (D with --binary)\n"},
    {"backup", CommandKind::kBackup, true, kBackupOptions,
     "key F: every file the Z88 sends into the batch file FILE\n"},
    {"restore", CommandKind::kRestore, true, kRestoreOptions,
     "key G: the batch file FILE to the Z88's batch Receive\n"},
    {"print", CommandKind::kPrint, true, kPrintOptions,
     "key E: the Z88's printer output into FILE\n"},
};

}  // namespace

std::span<const Z88ieCommand> z88ie_commands() { return kCommands; }

// Only the whole name matches, case included: "send" is found, "sen" and "Send" are not. The
// pointer leads into the table and stays valid for the whole run.
const Z88ieCommand* find_z88ie_command(std::string_view name) {
  for (const Z88ieCommand& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

std::string z88ie_command_names() {
  std::string names;
  for (const Z88ieCommand& command : kCommands) {
    // Still empty only before the first name, so the separator falls between names and never at an
    // end.
    if (!names.empty()) names += ", ";
    names += command.name;
  }
  return names;
}

// The row for send gives "send [--binary] [--8bit] [--wait S] [--as NAME] FILE".
std::string command_synopsis(const Z88ieCommand& command) {
  std::string synopsis = command.name;
  for (const CommandOption& option : command.options) {
    synopsis += std::string(" [--") + option.name;
    if (option.value_name != nullptr) synopsis += std::string(" ") + option.value_name;
    synopsis += "]";
  }
  if (command.takes_file) synopsis += " FILE";
  return synopsis;
}

std::string command_help(const Z88ieCommand& command, size_t indent) {
  std::string help;
  for (std::string_view rest = command.help; !rest.empty();) {
    const size_t line_end = rest.find('\n');
    // A last line without a newline runs to the end of the text. Adding 1 to npos would wrap to 0,
    // and the loop would then remove nothing and never finish.
    const size_t end = line_end == std::string_view::npos ? rest.size() : line_end + 1;
    if (!help.empty()) help.append(indent, ' ');
    help += rest.substr(0, end);
    rest.remove_prefix(end);
  }
  return help;
}

std::vector<OptionDefinition> command_option_definitions(const Z88ieCommand& command) {
  std::vector<OptionDefinition> definitions;
  for (const CommandOption& option : command.options) {
    // The 0 means no one-letter form. An option takes a value exactly when its row names one.
    definitions.push_back({option.name, 0, option.value_name != nullptr, option.id});
  }
  return definitions;
}
