#ifndef Z88IE_LAUNCHER_LISTENING_SOURCE_H_
#define Z88IE_LAUNCHER_LISTENING_SOURCE_H_

#include <signal.h>

#include <chrono>

#include "codec/byte_source.h"

/// The device's bytes for the line check. The source ends when the time is
/// up, when a key is pressed, when a signal comes or when the device fails;
/// it waits in one place (wait_for_entries), where the signals held back elsewhere are
/// let in.
class ListeningSource : public ByteSource {
 public:
  enum class End { kNotYet, kTimeUp, kKey, kSignal, kDeviceFailed };

  /// Listens on `device_fd` for at most `limit_ms`, taking a key from
  /// `key_fd` (ignored once it reaches its end), with `waiting_mask` as the
  /// signal mask while it waits; it ends once an ending signal has come.
  ListeningSource(int device_fd, int key_fd, long limit_ms, const sigset_t& waiting_mask);
  int get() override;

  /// From now on, ends too once the line has been quiet for `quiet_ms`.
  void end_when_quiet(long quiet_ms);
  /// From now on, the time limit no longer counts.
  void drop_time_limit() { limited_ = false; }
  /// Why the source ended.
  End why_ended() const { return why_ended_; }

 private:
  using Clock = std::chrono::steady_clock;
  // The time left before the source ends on its own, in milliseconds (at
  // least 0), or -1 for none.
  long time_left_ms() const;
  // Waits for a byte or a key; false once the source has ended.
  bool wait_for_bytes();

  int device_fd_;
  int key_fd_;
  Clock::time_point deadline_;
  bool limited_ = true;
  long quiet_ms_ = -1;
  Clock::time_point last_byte_;
  sigset_t waiting_mask_;
  End why_ended_ = End::kNotYet;
  unsigned char block_[256];
};

#endif  // Z88IE_LAUNCHER_LISTENING_SOURCE_H_
