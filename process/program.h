#ifndef Z88IE_PROCESS_PROGRAM_H_
#define Z88IE_PROCESS_PROGRAM_H_

#include <stddef.h>

#include <string_view>

/// What the four programs have in common beyond their start.

/// How the four programs end, besides 128 plus the number of a signal that
/// ended them. z88ie ends with 0 after X, and with 2 when its command line
/// cannot be understood or its line is open one way only.
constexpr int kSucceeded = 0;
constexpr int kFailed = 1;      ///< what was asked for could not be done
constexpr int kUsageError = 2;  ///< the command line cannot be understood

/// The descriptor z88ie finds its serial line on, already open and set up:
/// the launcher puts the port there before it starts the program.
constexpr int kLineDescriptor = 3;

/// The environment variable through which the launcher tells z88ie what its
/// line is ("/dev/ttyUSB0, 9600 baud, RTS/CTS"), to show before the first
/// transfer.
constexpr char kLineVariable[] = "Z88IE_LINE";

/// The block in which the programs read the line and host files: large
/// enough that a call per block costs nothing beside the bytes, small
/// enough to stay in the cache.
constexpr size_t kBlockSize = 64 * 1024;

/// Writes the help or the version, `text`, to standard output. They are the
/// whole of what was asked for: a text that cannot be written fails, rather
/// than being lost at exit without a word, with the one line
/// "PROGRAM: standard output: REASON" on standard error. Returns kSucceeded
/// or kFailed.
int print_information(const char* program, std::string_view text);

#endif  // Z88IE_PROCESS_PROGRAM_H_
