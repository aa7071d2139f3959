#ifndef Z88IE_LAUNCHER_DEVICE_LISTENING_H_
#define Z88IE_LAUNCHER_DEVICE_LISTENING_H_

#include <signal.h>

#include "check/listening_source.h"

/// The line check's listening on a terminal device. It waits in one place
/// (wait_for_entries), where the signals held back elsewhere are let in,
/// for the device and the keys together.
class DeviceListening : public ListeningSource {
 public:
  /// Listens on `device_fd` for at most `limit_ms`, taking a key from
  /// `key_fd` (ignored once it reaches its end), with `waiting_mask` as the
  /// signal mask while it waits; it ends once an ending signal has come.
  DeviceListening(int device_fd, int key_fd, long limit_ms, const sigset_t& waiting_mask);

 protected:
  bool signal_came() override;
  long read_within(unsigned char* into, size_t size, long wait_ms, End* why) override;

 private:
  int device_fd_;
  int key_fd_;
  sigset_t waiting_mask_;
};

#endif  // Z88IE_LAUNCHER_DEVICE_LISTENING_H_
