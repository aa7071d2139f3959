#ifndef Z88IE_SHELL_TRANSFER_COMMAND_H_
#define Z88IE_SHELL_TRANSFER_COMMAND_H_

#include <string>
#include <vector>

#include "process/z88ie_commands.h"
#include "transfer/transfer_request.h"

/// z88ie's commands: a transfer named on the command line, run as the
/// menu's key runs it, and the program ends with its outcome as its status.

struct TransferCommand {
  CommandKind kind = CommandKind::kReceive;
  bool binary = false;      ///< C or D instead of A or B
  bool eight_bit = false;   ///< all 8 bits pass the line, as option J sets
  int timeout_seconds = 0;  ///< the longest silence from the Z88; 0 none
  TransferRequest request;  ///< the file and the rest, without screens
};

/// The outcome of reading a command's words.
struct ParsedTransferCommand {
  TransferCommand command;
  std::string problem;  ///< empty when the words make a command
};

/// Whether `word` names a command.
bool is_command_name(const std::string& word);

/// Reads a command: its name, then its options and its FILE in any order;
/// after "--" every word is a FILE.
ParsedTransferCommand parse_transfer_command(const std::vector<std::string>& words);

/// The commands' synopsis, one line each, for the help and a usage error.
const char* commands_usage();

#endif  // Z88IE_SHELL_TRANSFER_COMMAND_H_
