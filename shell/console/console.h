#ifndef Z88IE_SHELL_CONSOLE_H_
#define Z88IE_SHELL_CONSOLE_H_

#include "shell/console/word_reader.h"

/// The console helpers every screen uses. Screen text goes to standard
/// output through stdio; these are the only ways the program clears the
/// screen and reads the keyboard.

/// Starts a new screen: writes a form feed. On a terminal, which would
/// scroll on a form feed, it also homes the cursor and clears the display.
void clear_screen();

/// The next key (0-255), read without echo and without waiting for Enter.
/// A key that sends a sequence (arrows, function keys) comes as 0. When the
/// keyboard has ended, the program ends as if the user had left it.
int wait_key();

/// Reads one blank-delimited word typed at a prompt into `buffer`. The
/// rest of the typed line stays for the next prompt. When input has ended,
/// the program ends as if the user had left it. The buffer's size is part of
/// the type, so only a buffer of the prompt's size (the name buffers
/// included) can be passed. Returns false when the word was longer than the
/// buffer keeps: a file name cut short would name another file, so the
/// prompts refuse it.
bool read_word(char (&buffer)[kWordBufferSize]);

/// Puts the terminal's settings back if a key read changed them.
void console_restore_terminal();

/// Puts the terminal's settings back for a stop (Ctrl-Z), as they were
/// before a key read changed them.
void console_suspend();

/// After a stop: sets the key mode again if a key read is waiting, as the
/// shell may have changed the settings meanwhile.
void console_resume();

/// Reads keys and words from `fd` instead of standard input, forgetting what
/// was buffered. The program never calls it; tests and tools use it.
void console_use_input(int fd);

#endif  // Z88IE_SHELL_CONSOLE_H_
