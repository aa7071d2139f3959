#ifndef Z88IE_SHELL_NAMED_LINE_H_
#define Z88IE_SHELL_NAMED_LINE_H_

/// The line named on z88ie's own command line. On Linux, macOS and FreeBSD
/// z88ie-serial opens the port and hands it on descriptor 3, and these do
/// nothing. Windows has no such hand-over, so there z88ie opens the port
/// itself when its first word names one:
///   z88ie COM3 [-b|--baud N] [-f|--flow MODE] [--char-delay MS]
///              [--line-delay MS] [COMMAND [ARGS...]]
///   z88ie COM3 --check [-b|--baud N] [-f|--flow MODE]
///   z88ie -l|--list
/// (see named_line_win32.cc).

/// The program the user starts again to find a port that went away:
/// z88ie-serial, or z88ie where it opens the port itself.
extern const char kLineStarter[];

/// Takes the port and its options from the front of the arguments, leaving
/// the program's name and what follows in `*argc` and `*argv`. Returns -1 to
/// go on, or the status to end with (--list done, or a usage error said).
int take_line_arguments(int* argc, char*** argv);

/// Opens and sets up the port taken, if any, as the program's line. Returns
/// -1 to go on, or the status to end with (the port refused, said, or the
/// line checked, --check's status).
int open_named_line();

/// The status to end with after the program's run ended with `status`:
/// 1 if the port went away meanwhile, which is said then.
int named_line_outcome(int status);

#endif  // Z88IE_SHELL_NAMED_LINE_H_
