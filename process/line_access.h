#ifndef Z88IE_PROCESS_LINE_ACCESS_H_
#define Z88IE_PROCESS_LINE_ACCESS_H_

/// How the descriptor a program is given as its line is open. A line that
/// can be read but not written would take a whole file and then fail its
/// first byte to the Z88 as if the line had ended; a line that can be
/// written but not read would fail every receive as if nothing had come.
/// So the program looks before it starts.
enum class LineAccess {
  kClosed,     ///< no descriptor, or /dev/null in its place: no line at all
  kReadWrite,  ///< both ways, as a line must be
  kReadOnly,
  kWriteOnly,
  kNeither,  ///< open for neither (a path descriptor, O_PATH)
};

/// How `fd` is open, from its status flags. /dev/null, however it is open,
/// is no line: a program started without one finds it there, and a user who
/// means "no line" may give it (`3</dev/null`).
LineAccess line_access(int fd);

/// Whether `fd` is /dev/null, which a program puts in the place of a line it
/// was not given, so that the line reads as ended.
bool is_null_device(int fd);

#endif  // Z88IE_PROCESS_LINE_ACCESS_H_
