#ifndef Z88IE_LAUNCHER_OPTIONS_H_
#define Z88IE_LAUNCHER_OPTIONS_H_

#include <string>
#include <vector>

#include "process/line_flow.h"

/// What the command line asks for.
struct LaunchOptions {
  /// The serial device to open, as named.
  std::string device;
  /// The line speed in baud, as given; checked against the supported ones later.
  long baud = 9600;
  Flow flow = Flow::kRtsCts;
  /// Milliseconds to wait after every byte sent to the Z88.
  long char_delay_ms = 0;
  /// Milliseconds to wait after every CR sent to the Z88.
  long line_delay_ms = 0;

  /// Whether to check the line (--check) instead of running the program.
  bool check = false;

  /// The command z88ie runs and its words ("backup", "new.z88"); empty for
  /// the menu. z88ie reads them itself.
  std::vector<std::string> command;

  /// Whether bytes towards the Z88 are paced, which needs the relay.
  bool paced() const { return char_delay_ms > 0 || line_delay_ms > 0; }
};

/// The outcome of reading the command line.
struct ParsedCommand {
  enum Action { kRun, kList, kHelp, kVersion, kRefuse } action = kRun;
  LaunchOptions options;
  /// For a usage error: what is wrong, in a few words.
  std::string problem;
};

/// Reads the arguments after the program name.
ParsedCommand parse_command_line(const std::vector<std::string>& arguments);

/// The one-line synopsis, ending in a newline.
extern const char kSerialUsage[];

/// The full help text, with the Z88 Panel settings that must match.
std::string serial_help_text();

#endif  // Z88IE_LAUNCHER_OPTIONS_H_
