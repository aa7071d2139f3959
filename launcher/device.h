#ifndef Z88IE_LAUNCHER_DEVICE_H_
#define Z88IE_LAUNCHER_DEVICE_H_

#include <string>

/// The reason given when another process has the device.
extern const char* const kDeviceBusy;

/// Opens `path` read-write, as no controlling terminal and without waiting
/// for carrier, and makes it blocking again. The descriptor is close-on-exec.
/// Returns it, or -1 with `reason` saying why, in the words the user sees.
int open_device(const std::string& path, std::string* reason);

/// Takes the device for this process alone: an advisory lock that other
/// well-kept serial programs honour, and the terminal's exclusive mode,
/// which refuses later opens. Returns an empty string, or why it failed.
std::string lock_device(int fd);

/// Gives up the terminal's exclusive mode; the lock goes with the descriptor.
void unlock_device(int fd);

#endif  // Z88IE_LAUNCHER_DEVICE_H_
