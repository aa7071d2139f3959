#ifndef Z88IE_SIM_COMMAND_LINE_H_
#define Z88IE_SIM_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace z88sim {

/// What the simulated Z88 is asked to do: the popdown's menu choices, the
/// printer, and the interactive popdown itself.
enum class Command {
  kNone,
  kSend,        ///< Send: each file ESC N ... ESC E
  kReceive,     ///< Receive: one file
  kBatch,       ///< Batch receive: files until ESC Z
  kEndBatch,    ///< End batch: ESC Z
  kPrint,       ///< printer output, then ESC ESC
  kPopdown,     ///< the choices typed one after another on one line kept open
  kList,        ///< the files and folders of the RAM (popdown only)
  kMakeFolder,  ///< the Filer's Create Directory (popdown only)
  kReopen,      ///< leave the popdown and open it again (popdown only)
  kQuit,        ///< leave the simulator (popdown only)
  kHelp,
  kVersion,
};

/// Where the line is.
enum class LineKind {
  kOwnPseudoTerminal,  ///< a pair of our own; the host opens its slave
  kDevice,             ///< a device path
  kDescriptor,         ///< an inherited descriptor
};

struct Settings {
  Command command = Command::kNone;
  /// Files to send, the one to print, or the folder to make.
  std::vector<std::string> files;
  /// The Z88 name for a single file sent; empty for ":RAM.0/" + base name.
  std::string name;
  /// Where received files are stored and listed; in the popdown, the
  /// Z88's RAM, which its Send reads too.
  std::string folder = ".";
  /// Pacing of what is sent; 0 for none.
  int baud = 0;
  /// Stray XON bytes outside files and FF 11 at power-up.
  bool stray_xon = true;
  LineKind line = LineKind::kOwnPseudoTerminal;
  std::string device;
  int descriptor = -1;
  /// A symbolic link made to our own pair's host side, for scripts.
  std::string pty_link;
};

/// Parses the program's arguments (without argv[0]) with the one option reader:
/// options before and after the command, `--opt=value` or `--opt value`,
/// short options bundled, `--` ending the options. Returns false with a
/// one-line reason in `error` for a usage error.
bool parse_command_line(const std::vector<std::string>& args, Settings& settings,
                        std::string& error);

/// Parses one choice typed in the popdown into `choice`: the program's
/// `program` settings with the options typed after the choice, which hold
/// for that choice only. Short forms s r b e p l x q h, and mkdir.
bool parse_popdown_choice(const std::vector<std::string>& words, const Settings& program,
                          Settings& choice, std::string& error);

/// The --help text.
const char* usage_text();

/// The popdown's own short help.
const char* popdown_help_text();

}  // namespace z88sim

#endif  // Z88IE_SIM_COMMAND_LINE_H_
