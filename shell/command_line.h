#ifndef Z88IE_SHELL_COMMAND_LINE_H_
#define Z88IE_SHELL_COMMAND_LINE_H_

/// z88ie's command line. A run takes no arguments: its line comes on a
/// descriptor and everything else from the menu. Only --help (-h) and
/// --version are taken, each alone.

/// What the arguments (argv[1] on) ask for, handled before the screen is
/// touched: -1 when there are none, so that the program runs; otherwise the
/// help or `version_text` has been printed (status 0, or 1 when standard
/// output cannot take it), or the arguments refused with a message on
/// standard error (kUsageError), and the program ends with that status.
int handle_command_line(int argc, char** argv, const char* version_text);

/// The text of --help.
const char* help_text();

#endif  // Z88IE_SHELL_COMMAND_LINE_H_
