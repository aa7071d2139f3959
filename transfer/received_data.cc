#include "transfer/received_data.h"

#include "codec/stream.h"
#include "transfer/host_text.h"

bool store_received_value(int value, int mode, FILE* file, bool lf_line_ends) {
  if (mode == kTextMode) {
    // Only a value of exactly CR is a Z88 line end; a malformed escape whose
    // low 8 bits happen to be CR is stored as that byte.
    if (lf_line_ends) return putc(value == CR || value == LF ? '\n' : value & 0xFF, file) != EOF;
    return host_text_put(value == CR ? '\n' : value & 0xFF, file) != EOF;
  }
  return putc(value & 0xFF, file) != EOF;
}
