#ifndef Z88IE_LINK_SERIAL_LINK_H_
#define Z88IE_LINK_SERIAL_LINK_H_

/// The serial line to the Z88. It is the descriptor the program inherits
/// already open (3); speed, framing and raw mode are set by whoever opened it.
/// Bytes pass untranslated in both directions.

/// The descriptor the program finds its line on.
constexpr int kLineDescriptor = 3;

/// The next byte from the line (0-255), or -1 at end of stream or on an error.
/// Blocks without a time-out; pending screen output is flushed before it does.
int link_get();

/// Writes the low 8 bits of `byte` to the line at once and returns them
/// (0-255), or -1 when the byte cannot be written.
int link_put(int byte);

/// Points the link at another descriptor and forgets any bytes read ahead.
/// The program never calls it; tests and tools use it to supply a line.
void link_use_descriptor(int fd);

#endif  // Z88IE_LINK_SERIAL_LINK_H_
