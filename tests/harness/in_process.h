#ifndef Z88IE_TESTS_HARNESS_IN_PROCESS_H_
#define Z88IE_TESTS_HARNESS_IN_PROCESS_H_

#include <string_view>

#include "console/clock.h"
#include "transfer/transfer_state.h"

namespace z88test {

// Seams for running an operation in the test's own process. Each puts its
// seam back as it found it when dropped, so one test cannot leave the next
// with its keyboard, line or settings.

/// The console's keyboard: a pipe the test types into. The console reads
/// standard input again once this is dropped.
class PipeKeyboard {
 public:
  /// An empty keyboard that the test types into as it goes.
  PipeKeyboard();
  /// A keyboard on which `keys` have been typed and nothing more will be:
  /// a read past them meets the end of the input.
  explicit PipeKeyboard(std::string_view keys);
  ~PipeKeyboard();
  PipeKeyboard(const PipeKeyboard&) = delete;
  PipeKeyboard& operator=(const PipeKeyboard&) = delete;

  void type(std::string_view keys);
  /// No more keys: once the typed ones are read, the input has ended.
  void end_input();

 private:
  int read_end_ = -1;
  int write_end_ = -1;
};

/// The line: the program's end given to the link, the Z88's end for the
/// test. The link goes back to its own descriptor once this is dropped.
class InProcessLine {
 public:
  enum class Kind {
    kSocketPair,   ///< a Unix stream socket pair
    kRawTerminal,  ///< a pseudo-terminal in raw mode, the program on its slave
  };
  explicit InProcessLine(Kind kind);
  ~InProcessLine();
  InProcessLine(const InProcessLine&) = delete;
  InProcessLine& operator=(const InProcessLine&) = delete;

  int z88() const { return z88_; }
  int host() const { return host_; }
  /// The Z88 goes away: its end of the line is closed.
  void close_z88();

 private:
  int z88_ = -1;
  int host_ = -1;
};

/// The program's settings an in-process operation depends on: the pause,
/// replaced by `pause` while this lives, and the state the menu would hand
/// the operation (the 7/8-bit choice among it), which the test may change
/// freely.
class InProcessSettings {
 public:
  explicit InProcessSettings(PauseFunction pause);
  ~InProcessSettings();
  InProcessSettings(const InProcessSettings&) = delete;
  InProcessSettings& operator=(const InProcessSettings&) = delete;

  TransferState transfer;

 private:
  PauseFunction previous_pause_;
};

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_IN_PROCESS_H_
