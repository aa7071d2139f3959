#ifndef Z88IE_CHECK_HEADER_WATCH_H_
#define Z88IE_CHECK_HEADER_WATCH_H_

#include <functional>
#include <string>

#include "codec/byte_source.h"

/// What the line check heard from the Z88.
struct Heard {
  enum Kind {
    /// Nothing but the bytes a Z88 sends between files.
    kNothing,
    /// Bytes that no Z88 sends at this speed (bit 7 set, or a byte the
    /// port could not frame, read as NUL): the speeds or the parity differ.
    kNotZ88Data,
    /// Readable text, or bytes ending in ESC ESC: the Z88 printing.
    kPrinterOutput,
    /// Bytes a Z88 may send at this speed, but no file's start among them.
    kNoFileStart,
    /// A file's header, ESC N, a name and ESC F: the line works.
    kHeader,
  } kind = kNothing;
  /// The header's name, for kHeader.
  std::string name;
};

/// Reads `source` until a file's header has come (its data are left unread)
/// or the source ends. Between files the Z88 sends XON and XOFF (with its
/// Xon/Xoff Yes) and FF XON when it is switched on; `on_foreign` is called at
/// the first other byte that is not part of a header, and what those bytes
/// were makes the verdict when no header follows.
Heard listen_for_header(ByteSource& source, const std::function<void()>& on_foreign);

/// Reads and drops the rest of a file's data, up to ESC E or ESC Z, or to
/// the end of the source.
void skip_file_data(ByteSource& source);

#endif  // Z88IE_CHECK_HEADER_WATCH_H_
