#ifndef Z88IE_SHELL_RUN_COMMAND_H_
#define Z88IE_SHELL_RUN_COMMAND_H_

#include <functional>
#include <string>

#include "shell/transfer_command.h"
#include "transfer/transfer_outcome.h"

/// Runs a command: the operation of the menu's key, with the command's
/// request and without the menu's screens. On success the menu's "Last
/// transfer" words go to standard output as one line; every error goes to
/// standard error as one line ("z88ie: error 400: MESSAGE: DETAILS"), and
/// progress and countdowns are drawn there in place when it is a terminal.
/// Returns the exit status: kSucceeded, or kFailed after any error.
int run_transfer_command(const TransferCommand& command);

/// How a command ends once its transfer has returned `outcome`: one that is
/// done hands its result line (the summary without "Last transfer: ", its
/// bytes escaped, and a line end) to `write` and returns kSucceeded, or
/// kFailed, saying why on standard error, when `write` fails (with errno
/// set). A failed or cancelled transfer writes nothing and returns kFailed.
int finish_command(const TransferOutcome& outcome,
                   const std::function<bool(const std::string& line)>& write);

#endif  // Z88IE_SHELL_RUN_COMMAND_H_
