#ifndef Z88IE_LAUNCHER_DEVICE_H_
#define Z88IE_LAUNCHER_DEVICE_H_

#include <string>

/// Where a reason that is a whole sentence about the device names it; a
/// reason without the mark follows the device's name ("DEVICE: busy ...").
extern const char kDeviceMark[];

/// The reason given when another process has the device.
extern const char kDeviceBusy[];
/// The reasons given for a name with nothing behind it, for one that is not a
/// terminal (the kind of node may follow in parentheses), and for a serial
/// port node with no UART behind it.
extern const char kNoSuchDevice[];
extern const char kNotATerminal[];
extern const char kNoSerialPort[];
/// How a reason for a device the user may not open begins.
extern const char kPermissionDenied[];

/// Opens `path` read-write, as no controlling terminal and without waiting
/// for carrier, and makes it blocking again. The descriptor is close-on-exec.
/// Returns it, or -1 with `reason` saying why, in the words the user sees.
/// The multiplexer that makes a new pseudo-terminal (/dev/ptmx) is refused:
/// nothing else could reach the line it makes.
int open_device(const std::string& path, std::string* reason);

/// Why the user may not open `path`, read from its owner, group and mode:
/// the group to join where the group may read and write it, the only user
/// who may where no group may. Begins with kPermissionDenied, and names the
/// device with kDeviceMark.
std::string permission_problem(const std::string& path);

/// `reason` with the device named in it: the mark replaced by `device`.
std::string with_device_named(const std::string& reason, const std::string& device);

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
