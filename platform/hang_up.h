#ifndef Z88IE_PLATFORM_HANG_UP_H_
#define Z88IE_PLATFORM_HANG_UP_H_

/// How a serial port whose adapter was pulled out shows itself, which
/// differs between systems: on Linux reads and writes fail with EIO and
/// poll reports POLLHUP; on macOS they fail with ENXIO; on FreeBSD a read
/// returns 0 and writes fail with ENXIO.

/// Whether a read or write of `fd` that failed with `error` (0: a read
/// that returned nothing) means the far end has gone for good.
bool port_hung_up(int fd, int error);

/// Whether `error`, from a read or write, is the system's way of saying
/// that the device is gone.
bool error_means_gone(int error);

#endif  // Z88IE_PLATFORM_HANG_UP_H_
