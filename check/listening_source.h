#ifndef Z88IE_CHECK_LISTENING_SOURCE_H_
#define Z88IE_CHECK_LISTENING_SOURCE_H_

#include <stddef.h>

#include <chrono>

#include "codec/byte_source.h"

/// The device's bytes for the line check. The source ends when the time is
/// up, when a key is pressed, when a signal comes or when the device fails.
/// The time limits are the same on every system; how the device and the
/// keys are waited for is each system's own (read_within).
class ListeningSource : public ByteSource {
 public:
  enum class End { kNotYet, kTimeUp, kKey, kSignal, kDeviceFailed };

  /// Listens for at most `limit_ms`.
  explicit ListeningSource(long limit_ms);
  int get() final;

  /// From now on, ends too once the line has been quiet for `quiet_ms`.
  void end_when_quiet(long quiet_ms);
  /// From now on, the time limit no longer counts.
  void drop_time_limit() { limited_ = false; }
  /// Why the source ended.
  End why_ended() const { return why_ended_; }

 protected:
  /// Whether an ending signal has come, looked at before each wait.
  virtual bool signal_came() { return false; }
  /// Waits at most `wait_ms` (-1: as long as it takes) for the device's
  /// bytes, and reads what has come into `into`, at most `size` bytes.
  /// Returns their count; 0 when the wait ended with nothing (its time
  /// passed, or it was interrupted), so that the time is looked at again;
  /// -1 with `*why` set when the listening ends: a key, a signal, the
  /// device failing.
  virtual long read_within(unsigned char* into, size_t size, long wait_ms, End* why) = 0;

 private:
  using Clock = std::chrono::steady_clock;
  // The time left before the source ends on its own, in milliseconds (at
  // least 0), or -1 for none.
  long time_left_ms() const;

  Clock::time_point deadline_;
  bool limited_ = true;
  long quiet_ms_ = -1;
  Clock::time_point last_byte_;
  End why_ended_ = End::kNotYet;
  unsigned char block_[256];
};

#endif  // Z88IE_CHECK_LISTENING_SOURCE_H_
