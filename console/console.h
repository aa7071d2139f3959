#ifndef Z88IE_CONSOLE_CONSOLE_H_
#define Z88IE_CONSOLE_CONSOLE_H_

#include "console/word_reader.h"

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

/// Whether the keys come from a terminal. Only then may a wait during an
/// operation read them: from a pipe every key is a script's answer to a menu
/// or a prompt, and must stay in the stream for it.
bool keys_from_terminal();

/// From now on no wait reads a key, as if they came from no terminal: a
/// command's keyboard is the shell's, not an answer to anything of its own.
void console_ignore_keys();

/// What a key did to a wait_watching_keys.
enum class WaitKey { kNone, kEnter, kEscape };

/// Waits as wait_for_descriptor_or_input does for `fd` or `timeout_ms`, and,
/// when the keys come from a terminal, reads the keys typed meanwhile
/// without echo: Esc ends the wait, and so does Enter when `enter_ends`;
/// every other key is dropped. Returns the key that ended the wait, or
/// kNone when the descriptor became ready or the time passed. It calls
/// drop_keys_until_next_key_read, so the terminal stays without echo after.
WaitKey wait_watching_keys(int fd, short events, int timeout_ms, bool enter_ends);

/// An operation starts to wait for the Z88 or to transfer: what is typed on a
/// terminal from now on is dropped by the next wait_key, so that a key
/// pressed during the waits, the transfer or a countdown never acts on the
/// screen after it (the menu, an error screen), and it is not echoed over
/// the operation's screen either: the terminal echoes nothing until the
/// next key read or prompt. Keys from a pipe are a script's answers and all
/// stay.
void drop_keys_until_next_key_read();

/// Puts the terminal's settings back if a key read changed them.
void console_restore_terminal();

/// Puts the terminal's settings back for a stop (Ctrl-Z), as they were
/// before a key read changed them.
void console_suspend();

/// After a stop: sets the key mode again if a key read or a wait watching
/// keys is waiting, as the
/// shell may have changed the settings meanwhile.
void console_resume();

/// Reads keys and words from `fd` instead of standard input, forgetting what
/// was buffered. The program never calls it; tests and tools use it.
void console_use_input(int fd);

#endif  // Z88IE_CONSOLE_CONSOLE_H_
