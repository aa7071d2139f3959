#ifndef Z88IE_CONSOLE_PROGRESS_H_
#define Z88IE_CONSOLE_PROGRESS_H_

#include <functional>

#include "console/status_line.h"

/// A transfer's progress on the status line. It is drawn when the transfer
/// starts, again as bytes move on the line but at most four times a second,
/// and once at the end, so that a fast line is not slowed: whoever moves
/// the bytes (the link, through what the transfer hands it) asks for a
/// redraw only when it needs a block or waits for the line, and the figures
/// are computed only when one is due. Bytes that came too soon after a
/// draw to be shown are drawn when it is due, also when nothing more comes
/// (see redraw_due_in_ms).
class ProgressLine {
 public:
  /// The figures as status line forms, given the seconds since the start.
  using Describe = std::function<StatusForms(double seconds)>;

  /// Starts showing the progress (on a terminal only) and draws it.
  explicit ProgressLine(Describe describe);
  /// Stops showing it, without drawing again.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  /// Draws the final figures and stops showing the progress.
  void finish();

  /// The seconds since the start.
  double seconds() const;

  /// Redraws the progress if a quarter of a second has passed since it was
  /// last drawn; nothing when it is not shown (no terminal, or finished).
  /// Returns whether a redraw was due (and so tried: a line with no room
  /// left is not drawn).
  bool redraw_if_due();

  /// The milliseconds until redraw_if_due will draw (0: it would now), or
  /// -1 when the progress is not shown.
  int redraw_due_in_ms() const;

 private:
  Describe describe_;
  long long start_ms_;
  long long drawn_ms_;
  bool active_ = false;
};

#endif  // Z88IE_CONSOLE_PROGRESS_H_
