#ifndef Z88IE_TRANSFER_TRANSFER_WATCH_H_
#define Z88IE_TRANSFER_TRANSFER_WATCH_H_

#include <stdio.h>

#include <optional>

#include "console/progress.h"
#include "console/screen.h"
#include "link/serial_link.h"

/// What a transfer hands the line for its run: its progress on the status
/// line, and the console's keys for the wait before the Z88 begins (Esc
/// leaves it; keys from a pipe, or a command's, are not read). The line
/// asks it while the watch lives, and no longer.
class TransferWatch final : public LineObserver {
 public:
  TransferWatch() : previous_(link_set_observer(this)) {}
  ~TransferWatch() override { link_set_observer(previous_); }
  TransferWatch(const TransferWatch&) = delete;
  TransferWatch& operator=(const TransferWatch&) = delete;

  /// Starts showing the transfer's progress (see ProgressLine), which the
  /// line redraws as bytes move.
  void show_progress(ProgressLine::Describe describe) { progress_.emplace(std::move(describe)); }
  /// Draws the final figures and stops showing the progress.
  void finish_progress() {
    if (progress_) progress_->finish();
  }

  bool redraw_progress_if_due() override { return progress_ && progress_->redraw_if_due(); }
  int progress_redraw_due_in_ms() override {
    return progress_ ? progress_->redraw_due_in_ms() : -1;
  }
  bool start_watching_keys() override;
  bool wait_for_line_unless_escape(int fd) override;
  void flush_screen() override { fflush(screen_stream()); }

 private:
  LineObserver* previous_;
  std::optional<ProgressLine> progress_;
};

#endif  // Z88IE_TRANSFER_TRANSFER_WATCH_H_
