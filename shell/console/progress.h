#ifndef Z88IE_SHELL_CONSOLE_PROGRESS_H_
#define Z88IE_SHELL_CONSOLE_PROGRESS_H_

#include <functional>

#include "shell/console/status_line.h"

/// A transfer's progress on the status line. It is drawn when the transfer
/// starts, again as bytes move on the line but at most four times a second,
/// and once at the end, so that a fast line is not slowed: the link asks
/// for a redraw only when it needs a block or waits for the line, and the
/// figures are computed only when one is due. Bytes that came too soon
/// after a draw to be shown are drawn when it is due, also when nothing
/// more comes (see progress_redraw_due_in_ms).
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

 private:
  friend bool redraw_progress_if_due();
  friend int progress_redraw_due_in_ms();
  bool redraw_if_due();
  Describe describe_;
  long long start_ms_;
  long long drawn_ms_;
  bool active_ = false;
};

/// Redraws the progress of the running transfer if a quarter of a second
/// has passed since it was last drawn; nothing when no transfer shows one.
/// The link calls it whenever all it has read has been taken, before it
/// waits for more, after each wait to write, and every few thousand bytes
/// written. Returns whether a redraw was due (and so tried: a line with no
/// room left is not drawn).
bool redraw_progress_if_due();

/// The milliseconds until redraw_progress_if_due will draw (0: it would
/// now), or -1 when no transfer shows a progress. For a wait for the line
/// that comes right after bytes were taken too soon after the last draw to
/// show: it stops then and redraws, so that the line shows what came also
/// while the Z88 pauses.
int progress_redraw_due_in_ms();

#endif  // Z88IE_SHELL_CONSOLE_PROGRESS_H_
