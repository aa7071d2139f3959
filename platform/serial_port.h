#ifndef Z88IE_PLATFORM_SERIAL_PORT_H_
#define Z88IE_PLATFORM_SERIAL_PORT_H_

#include <termios.h>

/// The serial port's calls beyond POSIX's termios, which Linux, macOS and
/// FreeBSD share under the same names.

/// Sets `settings` raw: no line editing, no echo, no translation, 8 bits
/// (cfmakeraw).
void make_raw(termios* settings);

/// The control flag of RTS/CTS flow control (CRTSCTS).
tcflag_t hardware_flow_control_flag();

/// Takes the advisory lock that programs of the kind agree on (flock), not
/// waiting for it: false with errno set (EWOULDBLOCK: another holds it).
bool lock_port(int fd);

/// Lets the lock go.
void unlock_port(int fd);

/// Puts the terminal in exclusive mode (TIOCEXCL), in which the system
/// refuses any further open of it but root's. False with errno set.
bool set_exclusive_use(int fd);

/// Ends the exclusive mode (TIOCNXCL).
void end_exclusive_use(int fd);

/// Whether the terminal is in exclusive mode: 1 or 0 where the system tells
/// (Linux's TIOCGEXCL), -1 where it does not, where only the lock shows
/// another holder to root (anyone else could not have opened it).
int exclusive_use(int fd);

#endif  // Z88IE_PLATFORM_SERIAL_PORT_H_
