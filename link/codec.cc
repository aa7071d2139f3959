#include "link/codec.h"

#include <string.h>

#include "shell/error_report.h"

char header_name[kNameBufferSize];
char host_file_name[kNameBufferSize];

namespace {

int hex_digit(int value) { return value < 10 ? '0' + value : 'A' + value - 10; }

int bad_escape() {
  report_error(200);
  return BAD_ESCAPE;
}

}  // namespace

void escape_byte(int byte, unsigned char sequence[kEscapedByteLength]) {
  sequence[0] = ESC;
  sequence[1] = ESCAPED_BYTE;
  sequence[2] = static_cast<unsigned char>(hex_digit((byte >> 4) & 0x0F));
  sequence[3] = static_cast<unsigned char>(hex_digit(byte & 0x0F));
}

int send_escaped_byte(int byte) {
  unsigned char sequence[kEscapedByteLength];
  escape_byte(byte, sequence);
  for (unsigned char b : sequence) {
    if (link_put(b) < 0) return -1;
  }
  return 0;
}

int escaped_digit_value(int digit) {
  int value = digit - '0';
  if (value > 9) value -= 7;
  return value;
}

int next_decoded_byte(ByteSource& source) {
  int c = source.get();
  if (c != ESC) return c;
  switch (source.get()) {
    case ESCAPED_BYTE: {
      int high = source.get();
      if (high < 0) return bad_escape();
      int low = source.get();
      if (low < 0) return bad_escape();
      return escaped_digit_value(high) * 16 + escaped_digit_value(low);
    }
    case END_OF_DATA:
      return END_OF_FILE;
    case END_OF_STREAM:
      return END_OF_BATCH;
    default:
      return bad_escape();
  }
}

void read_header_name(ByteSource& source) {
  int length = 0;
  for (int c = source.get(); c != ESC && c >= 0; c = source.get()) {
    // Bytes past the buffer are read, so the stream stays in step, and dropped.
    if (length < kNameBufferSize - 1) header_name[length++] = static_cast<char>(c);
  }
  header_name[length] = '\0';
  const char* last_slash = strrchr(header_name, '/');
  strcpy(host_file_name, last_slash ? last_slash + 1 : header_name);
}
