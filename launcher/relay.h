#ifndef Z88IE_LAUNCHER_RELAY_H_
#define Z88IE_LAUNCHER_RELAY_H_

#include <functional>

#include "launcher/pacing.h"

/// Makes the two ends of a relay: `program_end` for the program's descriptor
/// 3, `relay_end` for run_relay. Both are close-on-exec. Returns false if the
/// system has no room for them.
bool open_relay(int* program_end, int* relay_end);

/// Passes bytes between the program and the device, those towards the Z88
/// one at a time with the pauses of `pacing`, those from it as they come.
/// Returns when the device has died and all it gave has been passed to the
/// program, or once the program has closed its end and all it wrote has
/// gone to the device. After the program's end, what is left is dropped
/// when the device has not taken a byte within kDrainLimit of its being
/// due, or when a terminating signal has come. The caller then closes
/// `relay_end`, which the program sees as a dead line.
///
/// A device that dies (hangs up or fails, as a USB adapter pulled out does)
/// while the program still has its end open is reported at once through
/// `on_device_gone`, after which the relay uses `device_fd` no more, so that
/// the call may close it. Returns whether the device died, before the
/// program's end or after it.
bool run_relay(int relay_end, int device_fd, const Pacing& pacing,
               const std::function<void()>& on_device_gone);

#endif  // Z88IE_LAUNCHER_RELAY_H_
