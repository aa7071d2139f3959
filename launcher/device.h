#ifndef Z88IE_LAUNCHER_DEVICE_H_
#define Z88IE_LAUNCHER_DEVICE_H_

#include <string>

/// The reason given when another process has the device.
extern const char* const kDeviceBusy;
/// The reasons given for a name with nothing behind it, for one that is not a
/// terminal, and for a serial port node with no UART behind it.
extern const char* const kNoSuchDevice;
extern const char* const kNotATerminal;
extern const char* const kNoSerialPort;

/// Opens `path` read-write, as no controlling terminal and without waiting
/// for carrier, and makes it blocking again. The descriptor is close-on-exec.
/// Returns it, or -1 with `reason` saying why, in the words the user sees.
int open_device(const std::string& path, std::string* reason);

/// Takes the device for this process alone: an advisory lock that other
/// well-kept serial programs honour, and the terminal's exclusive mode,
/// which refuses later opens. Returns an empty string, or why it failed.
std::string lock_device(int fd);

/// Whether another program has taken the device as lock_device does, with
/// the advisory lock or the terminal's exclusive mode. Leaves it untaken.
bool held_by_another(int fd);

/// Gives up the terminal's exclusive mode; the lock goes with the descriptor.
void unlock_device(int fd);

#endif  // Z88IE_LAUNCHER_DEVICE_H_
