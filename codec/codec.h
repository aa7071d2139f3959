#ifndef Z88IE_CODEC_CODEC_H_
#define Z88IE_CODEC_CODEC_H_

#include <climits>
#include <type_traits>

#include "codec/byte_source.h"
#include "codec/stream.h"
#include "z88/byte_escape.h"
#include "z88/stream_escapes.h"

/// Reads a name up to its closing ESC (called right after ESC N) into
/// `buffers.header_name`, keeping at most 255 bytes, and sets
/// `buffers.host_file_name` to the part after the last '/'. The name also
/// ends where the source ends.
void read_header_name(ByteSource& source, HeaderBuffers& buffers);

/// The value an ESC B digit stands for: byte - '0', less 7 more above 9.
inline int escaped_digit_value(int digit) {
  const int value = digit - '0';
  return value > 9 ? value - 7 : value;
}

/// Reports error 200 for the escape of `source` that is broken: `after` is
/// the byte that followed its ESC, or -1 when the source ended inside the
/// escape. Returns BAD_ESCAPE.
int report_bad_escape(const ByteSource& source, int after);

/// The next data byte of a file's data (0-255), or a negative result:
/// END_OF_FILE at ESC E or the end of the source, END_OF_BATCH at ESC Z,
/// BAD_ESCAPE after reporting error 200 for any other byte after ESC (or the
/// source ending inside an escape); the escapes are kEscapes' (in_data). ESC B digits are not
/// checked: each is taken as byte - '0', less 7 more above 9, and the sum returned as it is.
/// Inline, as the receive and the catalog call it once for every byte.
inline int next_decoded_byte(ByteSource& source) {
  const int c = source.take();
  if (c != ESC) return c;
  const int after = source.take();
  switch (escape_in_data(after)) {
    case Escape::kByte: {
      const int high = source.take();
      if (high < 0) return report_bad_escape(source, -1);
      const int low = source.take();
      if (low < 0) return report_bad_escape(source, -1);
      return escaped_digit_value(high) * 16 + escaped_digit_value(low);
    }
    case Escape::kEndOfFile:
      return END_OF_FILE;
    case Escape::kEndOfBatch:
      return END_OF_BATCH;
    case Escape::kName:  // the file cut short: its data end broken
    case Escape::kNone:
      return report_bad_escape(source, after);
  }
  return report_bad_escape(source, after);
}

/// What decode_data returns when its consumer has refused a value: below any
/// result of next_decoded_byte (malformed digits give no less than -816).
constexpr int DATA_REFUSED = INT_MIN;

/// Gives `value` to `consume`; whether it was taken. A consumer that returns
/// nothing takes every value.
template <typename Consumer>
inline bool give_decoded_value(Consumer& consume, int value) {
  if constexpr (std::is_void_v<std::invoke_result_t<Consumer&, int>>) {
    consume(value);
    return true;
  } else {
    return consume(value);
  }
}

/// Decodes a file's data as next_decoded_byte would, call after call, giving
/// each data value (0-255, or above from malformed digits) to `consume`, and
/// returns the negative result that ended the data. The same stream, taken
/// faster where the source has a window: the units there are decoded with
/// the position in a register and without a branch on whether they are
/// escaped, which in binary data follows no pattern. A consumer that returns
/// a bool may refuse a value (false): the decoding stops right after that
/// value's unit and returns DATA_REFUSED, so that whoever failed to store a
/// byte can take the rest of the stream another way.
template <typename Consumer>
int decode_data(ByteSource& source, Consumer&& consume) {
  for (;;) {
    // The window holds bytes the source has already read and not yet given
    // out (possibly none); nothing in it is taken until the skip below.
    const unsigned char* const start = source.window();
    const unsigned char* const end = start + source.window_size();
    const unsigned char* unit = start;
    // A unit is either one plain byte or the four bytes ESC B h l. While at
    // least four bytes remain, any unit fits whole, so the loop reads
    // unit[1..3] without checking the end even when the unit is one byte.
    static_assert(escape_in_data(ESCAPED_BYTE) == Escape::kByte);
    while (end - unit >= 4) {
      const int plain = unit[0];
      const int is_escape = plain == ESC;
      const int escaped = is_escape & (unit[1] == ESCAPED_BYTE);
      // ESC not followed by B (ESC E, ESC Z or a bad escape) ends the fast
      // path: one test, rarely true. Past it, is_escape == escaped.
      if (is_escape ^ escaped) break;
      // Both candidate values are computed and one is chosen by a mask
      // (-escaped is all ones or zero), rather than branched on: in binary
      // data whether a byte is escaped follows no pattern a predictor learns.
      const int hex = escaped_digit_value(unit[2]) * 16 + escaped_digit_value(unit[3]);
      const int value = plain ^ ((plain ^ hex) & -escaped);
      // The step depends on the first byte alone, which keeps the loop's
      // chain of loads short.
      unit += 1 + 3 * static_cast<size_t>(is_escape);
      // Unchecked digits below '0' can make an escaped value negative; it is
      // returned as next_decoded_byte would return it.
      if (value < 0) {
        source.skip(static_cast<size_t>(unit - start));
        return value;
      }
      if (!give_decoded_value(consume, value)) {
        source.skip(static_cast<size_t>(unit - start));
        return DATA_REFUSED;
      }
    }
    // Fewer than four bytes left, or a unit the fast path does not decode:
    // give back what was taken and let next_decoded_byte deal with one unit,
    // reading further from the source (and refilling the window) as needed.
    source.skip(static_cast<size_t>(unit - start));
    const int value = next_decoded_byte(source);
    if (value < 0) return value;
    if (!give_decoded_value(consume, value)) return DATA_REFUSED;
  }
}

#endif  // Z88IE_CODEC_CODEC_H_
