#ifndef Z88IE_SIM_TYPED_LINES_H_
#define Z88IE_SIM_TYPED_LINES_H_

#include <string>

namespace z88sim {

/// The lines typed at the popdown's prompt, read from standard input in
/// wait_for() (sim/signals.h), so that Ctrl-C at the prompt ends the wait
/// rather than coming between a check and a read that blocks.
class TypedLines {
 public:
  enum class Result {
    kLine,         ///< a line, without its line end
    kInterrupted,  ///< a terminating signal arrived first
    kEnded,        ///< the input ended (Ctrl-D on a terminal)
  };
  Result next(std::string& line);
  /// Forgets what was read of a line not yet ended, as a shell does at Ctrl-C.
  void discard() { pending_.clear(); }

 private:
  std::string pending_;
  bool ended_ = false;
};

}  // namespace z88sim

#endif  // Z88IE_SIM_TYPED_LINES_H_
