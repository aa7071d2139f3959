#include "transfer/batch_file_fault.h"

#include <errno.h>
#include <string.h>

#include <string_view>

#include "codec/stream.h"
#include "codec/stream_check.h"
#include "console/status_line.h"
#include "process/program.h"

std::string batch_file_fault(FILE* file) {
  StreamCheck check;
  // Whether any ESC N came: a file without one is no batch at all. Until
  // the first damage ESC N can stand nowhere but at a unit's edge, so the
  // two bytes found side by side are one.
  bool began = false;
  bool last_was_esc = false;
  unsigned char block[kBlockSize];
  for (;;) {
    const size_t count = fread(block, 1, sizeof block, file);
    if (count == 0) break;
    const std::string_view bytes(reinterpret_cast<const char*>(block), count);
    if (!began) {
      began = (last_was_esc && bytes[0] == START_OF_NAME) ||
              bytes.find(std::string_view("\x1bN", 2)) != std::string_view::npos;
      last_was_esc = bytes.back() == ESC;
    }
    check.feed(block, count);
  }
  const int read_errno = errno;
  const bool read_failed = ferror(file) != 0;
  rewind(file);
  if (read_failed) return std::string("the file cannot be read: ") + strerror(read_errno);
  if (check.damaged()) return check.damage().described();
  if (check.ended()) return {};
  const std::string end = "at byte " + std::to_string(check.fed()) + ": ";
  if (!began) {
    return "no batch file: no ESC N begins a file in its " + bytes_text(check.fed()) +
           ", no ESC Z ends it";
  }
  if (check.in_data()) {
    return end + "the file ends inside a file's data, cut short before ESC E and ESC Z";
  }
  return end + "the file ends without the ESC Z that ends a batch";
}
