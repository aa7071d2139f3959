#ifndef Z88IE_SHELL_PROGRAM_END_H_
#define Z88IE_SHELL_PROGRAM_END_H_

/// Ends the program with `status` from wherever it is: the console's terminal
/// settings are put back and every open stdio stream, a half-written host
/// file included, is flushed and closed with what it holds. Files written
/// through bare descriptors hold nothing unwritten and close with the process.
[[noreturn]] void end_program(int status);

#endif  // Z88IE_SHELL_PROGRAM_END_H_
