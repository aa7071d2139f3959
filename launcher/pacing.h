#ifndef Z88IE_LAUNCHER_PACING_H_
#define Z88IE_LAUNCHER_PACING_H_

#include <chrono>

/// How bytes towards the Z88 are spaced out.
struct Pacing {
  long char_delay_ms = 0;
  /// Added to the character delay after every CR.
  long line_delay_ms = 0;
  /// The line speed, for the time each byte itself takes on the wire.
  long baud = 9600;
};

/// The time one byte takes on the wire at `baud`: a start bit, eight data
/// bits and a stop bit.
std::chrono::nanoseconds byte_time(long baud);

/// How long after sending `byte` the next byte may go: the byte's own time
/// on the wire and the pauses that `pacing` asks for after it.
std::chrono::nanoseconds pause_after(unsigned char byte, const Pacing& pacing);

#endif  // Z88IE_LAUNCHER_PACING_H_
