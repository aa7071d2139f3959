#include "transfer/host_text.h"

#include "codec/stream.h"

int host_text_put(int c, FILE* file) {
  if (c == '\n' && putc(CR, file) == EOF) return EOF;
  return putc(c, file) == EOF ? EOF : c;
}

int host_text_get(FILE* file) {
  for (;;) {
    int c = getc(file);
    if (c == EOF) return -1;
    if (c == CR) continue;
    if (c == CTRL_Z) {
      // Leave the file at its end, so every later read ends too.
      fseek(file, 0, SEEK_END);
      return -1;
    }
    return c;
  }
}
