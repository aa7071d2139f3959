#ifndef Z88IE_CONSOLE_PROGRAM_END_H_
#define Z88IE_CONSOLE_PROGRAM_END_H_

/// Ends the program with `status` from wherever it is: the end actions run,
/// the last added first, then every open stdio stream, a half-written host
/// file included, is flushed and closed with what it holds. Files written
/// through bare descriptors hold nothing unwritten and close with the
/// process.
[[noreturn]] void end_program(int status);

/// Adds `action` to what end_program does, unless it is there already. Each
/// part adds its own when it first changes what must be put back: the
/// screen when it is routed through the wait, the console when it changes
/// the terminal's settings, the file layer when it opens a file (to remove
/// a replacement it has not finished, so a signal never leaves one behind).
/// As the actions run in the reverse order, the file goes first and the
/// screen, which the others may still write to, last.
void add_program_end_action(void (*action)());

#endif  // Z88IE_CONSOLE_PROGRAM_END_H_
