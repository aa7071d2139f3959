#ifndef Z88IE_SIM_SIM_LINE_H_
#define Z88IE_SIM_SIM_LINE_H_

#include <termios.h>

#include <string>
#include <string_view>

#include "codec/byte_source.h"

namespace z88sim {

/// The serial line the simulated Z88 works on: a pseudo-terminal pair of its
/// own, a device, or a descriptor it was given. Terminal lines are set raw
/// and put back as they were when the line is closed. The line is used
/// without blocking: every wait is one of sim/signals.h, so a terminating
/// signal ends it.
class Line {
 public:
  Line() = default;
  ~Line();
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  /// Creates a raw pseudo-terminal pair. The Z88 works on the master; the
  /// host opens host_path(). The slave is kept open too, so the line
  /// outlives any one run of the host and nothing sent is lost meanwhile.
  bool open_pseudo_terminal(std::string& error);
  /// Opens a serial device or pseudo-terminal by path.
  bool open_device(const std::string& path, std::string& error);
  /// Works on a descriptor that is already open.
  bool use_descriptor(int fd, std::string& error);

  /// The path the host should open; empty unless the pair is our own.
  const std::string& host_path() const { return host_path_; }
  /// Paces what is sent to `baud` (ten bits a byte); 0 sends at once.
  void set_baud(int baud) { baud_ = baud; }

  /// Sends bytes; false when the line has failed.
  bool put(std::string_view bytes);
  /// The next byte (0-255), or -1 when the line has ended or the wait was
  /// interrupted (see interrupted()).
  int get();
  /// Waits until what was sent has left: on our own pair, until the host
  /// has read it, so that ending the program then loses nothing.
  void drain();

  /// Whether a wait ended because a terminating signal arrived (see
  /// sim/signals.h); every wait on the line ends at once while one has.
  bool interrupted() const;

 private:
  bool make_raw(std::string& error);
  int fd_ = -1;
  bool own_fd_ = false;
  int host_fd_ = -1;
  std::string host_path_;
  bool restore_ = false;
  termios saved_{};
  /// An inherited descriptor's flags, put back at the end; -1 otherwise.
  int saved_flags_ = -1;
  int baud_ = 0;
  int reads_since_signal_check_ = 0;
};

/// The line as a ByteSource, for the decoder.
class LineByteSource : public ByteSource {
 public:
  explicit LineByteSource(Line& line) : line_(line) {}
  int get() override { return line_.get(); }

 private:
  Line& line_;
};

}  // namespace z88sim

#endif  // Z88IE_SIM_SIM_LINE_H_
