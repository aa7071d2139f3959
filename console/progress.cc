#include "console/progress.h"

#include "platform/clock.h"

namespace {

// Four redraws a second at most: enough to follow, too few to cost.
constexpr long long kRedrawIntervalMs = 250;

// The coarse clock is read without a system call, at the resolution of the
// kernel's tick, which is plenty for a quarter of a second.
long long now_ms() {
  const timespec t = coarse_monotonic_time();
  return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

}  // namespace

ProgressLine::ProgressLine(Describe describe)
    : describe_(std::move(describe)), start_ms_(now_ms()), drawn_ms_(start_ms_) {
  if (!status_lines_shown()) return;
  active_ = true;
  show_status_line(describe_(0));
}

ProgressLine::~ProgressLine() = default;

void ProgressLine::finish() {
  if (!active_) return;
  active_ = false;
  show_status_line(describe_(seconds()));
}

double ProgressLine::seconds() const { return static_cast<double>(now_ms() - start_ms_) / 1000.0; }

bool ProgressLine::redraw_if_due() {
  if (!active_) return false;
  const long long now = now_ms();
  if (now - drawn_ms_ < kRedrawIntervalMs) return false;
  if (show_status_line_if_room(describe_(static_cast<double>(now - start_ms_) / 1000.0)))
    drawn_ms_ = now;
  return true;
}

int ProgressLine::redraw_due_in_ms() const {
  if (!active_) return -1;
  const long long left = kRedrawIntervalMs - (now_ms() - drawn_ms_);
  return left > 0 ? static_cast<int>(left) : 0;
}
