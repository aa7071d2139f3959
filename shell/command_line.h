#ifndef Z88IE_SHELL_COMMAND_LINE_H_
#define Z88IE_SHELL_COMMAND_LINE_H_

#include <optional>

#include "shell/transfer_command.h"

/// z88ie's command line. Without arguments the program runs its menu; with
/// one of its commands (process/z88ie_commands.h) it runs that transfer
/// and ends. Its line comes on a descriptor either way. --help (-h) and
/// --version are taken alone.

/// What the arguments (argv[1] on) ask for, read before the screen is
/// touched.
struct CommandLine {
  /// -1 to run; otherwise the program ends with this status: the help or
  /// `version_text` has been printed (0, or 1 when standard output cannot
  /// take it), or the arguments refused with a short usage on standard
  /// error (kUsageError).
  int status = -1;
  /// The command to run; none for the menu.
  std::optional<TransferCommand> command;
};

CommandLine handle_command_line(int argc, char** argv, const char* version_text);

/// The text of --help.
const char* help_text();

#endif  // Z88IE_SHELL_COMMAND_LINE_H_
