#ifndef Z88IE_SHELL_PROGRAM_END_H_
#define Z88IE_SHELL_PROGRAM_END_H_

/// Ends the program with `status` from wherever it is: the end action runs,
/// the console's terminal settings are put back and every open stdio stream,
/// a half-written host file included, is flushed and closed with what it
/// holds. Files written through bare descriptors hold nothing unwritten and
/// close with the process.
[[noreturn]] void end_program(int status);

/// Makes `action` what end_program does first (one action; a later call
/// replaces it). The file layer uses it to remove a replacement it has not
/// finished, so a signal never leaves one behind.
void set_program_end_action(void (*action)());

#endif  // Z88IE_SHELL_PROGRAM_END_H_
