#ifndef Z88IE_SHELL_PROGRAM_END_H_
#define Z88IE_SHELL_PROGRAM_END_H_

/// Ends the program with `status` from wherever it is: the console's terminal
/// settings are put back and every open stream, a half-written host file
/// included, is flushed and closed with what it holds.
[[noreturn]] void end_program(int status);

#endif  // Z88IE_SHELL_PROGRAM_END_H_
