#ifndef Z88IE_SHELL_RUN_COMMAND_H_
#define Z88IE_SHELL_RUN_COMMAND_H_

#include "shell/transfer_command.h"

/// Runs a command: the operation of the menu's key, with the command's
/// request and without the menu's screens. On success the menu's "Last
/// transfer" words go to standard output as one line; every error goes to
/// standard error as one line ("z88ie: error 400: MESSAGE: DETAILS"), and
/// progress and countdowns are drawn there in place when it is a terminal.
/// Returns the exit status: kSucceeded, or kFailed after any error.
int run_transfer_command(const TransferCommand& command);

#endif  // Z88IE_SHELL_RUN_COMMAND_H_
