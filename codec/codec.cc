/*
 * Turns a broken escape met by the inline decoder into a reported error and a negative result, and
 * splits a name into its two buffers.
 */
#include "codec/codec.h"

#include <string.h>

#include "errors/error_report.h"

int report_bad_escape(const ByteSource& source, int after) {
  if (after < 0) {
    report_error(kBadBatchStructure, source.end_reason() + " inside an ESC sequence");
  } else {
    report_error(kBadBatchStructure,
                 "ESC followed by " + shown_byte(after) + ", not " + data_escape_letters());
  }
  return BAD_ESCAPE;
}

void read_header_name(ByteSource& source, HeaderBuffers& buffers) {
  char* const header_name = buffers.header_name;
  int length = 0;
  // The closing ESC is consumed, so the next take gives the byte after it.
  for (int c = source.take(); c != ESC && c >= 0; c = source.take()) {
    // Bytes past the buffer are read, so the stream stays in step, and dropped.
    if (length < kNameBufferSize - 1) header_name[length++] = static_cast<char>(c);
  }
  header_name[length] = '\0';
  const char* last_slash = strrchr(header_name, '/');
  // Fits, as both buffers have one size: ":RAM.0/A" gives "A", a name ending in '/' an empty
  // string.
  strcpy(buffers.host_file_name, last_slash ? last_slash + 1 : header_name);
}
