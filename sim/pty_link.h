#ifndef Z88IE_SIM_PTY_LINK_H_
#define Z88IE_SIM_PTY_LINK_H_

#include <string>

namespace z88sim {

/// The symbolic link --pty-link makes to the host's end of the line, for
/// scripts. It is made only where nothing is, or over an old link (one left
/// by a simulator that was killed), never over a file or a directory; and it
/// is removed when this object goes, which the simulator sees to however it
/// ends (a signal included).
class PtyLink {
 public:
  PtyLink() = default;
  ~PtyLink();
  PtyLink(const PtyLink&) = delete;
  PtyLink& operator=(const PtyLink&) = delete;

  /// Makes `path` a link to `target`; false with a reason in `error`.
  bool make(const std::string& path, const std::string& target, std::string& error);

 private:
  std::string path_;
  std::string target_;
};

}  // namespace z88sim

#endif  // Z88IE_SIM_PTY_LINK_H_
