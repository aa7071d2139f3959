#ifndef Z88IE_PROCESS_Z88IE_COMMANDS_H_
#define Z88IE_PROCESS_Z88IE_COMMANDS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "process/option_reader.h"

/// z88ie's commands, in one table: z88ie reads a command and writes its
/// usage and help from it, and z88ie-serial checks from it that the word
/// after the device is a command before it opens the port. It stands here,
/// below both programs, so that a new row reaches both at once.

/// The menu's key each command runs.
enum class CommandKind {
  kReceive,  ///< A, or C with --binary
  kSend,     ///< B, or D with --binary
  kBackup,   ///< F
  kRestore,  ///< G
  kPrint,    ///< E
};

/// What z88ie knows the commands' options by.
enum CommandOptionId : int {
  kBinaryOption,
  kLfOption,
  kNoClobberOption,
  kTimeoutOption,
  kEightBitOption,
  kWaitOption,
  kAsOption,
};

/// An option of a command, as its usage shows it: "--NAME", then
/// VALUE_NAME when it takes a value.
struct CommandOption {
  const char* name;        ///< the long name without "--"
  const char* value_name;  ///< "S", "NAME"; null for an option without a value
  CommandOptionId id;
};

/// One of z88ie's commands.
struct Z88ieCommand {
  const char* name;
  CommandKind kind;
  bool takes_file;  ///< the FILE after the options, which it needs
  std::span<const CommandOption> options;
  /// What it does, for the help: lines of at most 55 columns, each ending
  /// in a newline, without their indent.
  const char* help;
};

/// Every command, in the order the help lists them.
std::span<const Z88ieCommand> z88ie_commands();

/// The command named `name`, or null.
const Z88ieCommand* find_z88ie_command(std::string_view name);

/// The names, as a sentence lists them: "receive, send, ..., print".
std::string z88ie_command_names();

/// The command's synopsis without the program: "backup [--timeout S] FILE".
std::string command_synopsis(const Z88ieCommand& command);

/// The command's help lines, each after the first behind `indent` spaces,
/// so that they stand in a column whose first line the caller has begun.
std::string command_help(const Z88ieCommand& command, size_t indent);

/// The command's options as the option reader takes them.
std::vector<OptionDefinition> command_option_definitions(const Z88ieCommand& command);

#endif  // Z88IE_PROCESS_Z88IE_COMMANDS_H_
