#ifndef Z88IE_LINK_SERIAL_LINK_H_
#define Z88IE_LINK_SERIAL_LINK_H_

#include <stddef.h>

#include <string>

#include "link/line_descriptor.h"

/// The serial line to the Z88. It is the descriptor the program inherits
/// already open (kLineDescriptor); speed, framing and raw mode are set by
/// whoever opened it. Bytes pass untranslated in both directions.

/// The next byte from the line (0-255), or -1 at end of stream or on an error.
/// Blocks without a time-out; pending screen output is flushed before it does.
int link_get();

/// Writes the low 8 bits of `byte` to the line at once and returns them
/// (0-255), or -1 when the byte cannot be written.
int link_put(int byte);

/// Bytes read ahead from the line and not yet taken: what link_get gives next.
struct LinkWindow {
  const unsigned char* begin;
  const unsigned char* end;  ///< equal to begin when the line has ended
};

/// The bytes read ahead, waiting for the line as link_get does when none
/// are left. For a reader that takes many bytes at once: it tells the link
/// how many it took with link_take before anything else reads the line.
LinkWindow link_window();

/// Marks the first `count` bytes of the last window as taken.
void link_take(size_t count);

/// What the line did when it last failed, in words for an error's details:
/// "the line ended", "the line reported an input/output error", or that
/// the program has no line at all.
std::string link_failure();

/// Notes that the program was started without a line, so that a failure
/// says so rather than that the line ended.
void link_note_no_line();

/// Points the link at another descriptor and forgets any bytes read ahead.
/// The program never calls it; tests and tools use it to supply a line.
void link_use_descriptor(int fd);

#endif  // Z88IE_LINK_SERIAL_LINK_H_
