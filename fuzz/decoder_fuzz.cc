// The header reader and the decoder on arbitrary bytes, taken the way a
// receiver takes a stream: a name, then data up to the first end, and again
// until the bytes run out. What each call returns is checked against the
// stream's rules for the bytes it took (the escapes as kEscapes has them), and the decoder's fast
// loop must give what the decoder gives.
#include <string.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "codec/codec.h"
#include "fuzz/fuzz_console.h"
#include "z88/stream_escapes.h"

namespace {

void check_names(const HeaderBuffers& names) {
  const char* const header_name = names.header_name;
  const char* const host_file_name = names.host_file_name;
  const size_t length = strnlen(header_name, kNameBufferSize);
  require(length < kNameBufferSize, "header_name is not terminated within its buffer");
  const char* last_slash = strrchr(header_name, '/');
  const char* expected = last_slash ? last_slash + 1 : header_name;
  require(strcmp(host_file_name, expected) == 0, "host_file_name is not the last component");
}

// What one decoder call must have given for the bytes it took.
void check_decoded(std::string_view took, bool source_ended, int value) {
  require(took.size() <= 4, "one decoder call took more than four bytes");
  if (took.empty()) {
    require(source_ended && value == END_OF_FILE, "nothing taken, yet not the end");
    return;
  }
  const int first = static_cast<unsigned char>(took[0]);
  if (first != ESC) {
    require(took.size() == 1 && value == first, "a plain byte did not come back as itself");
    return;
  }
  if (took.size() == 1) {
    require(value == BAD_ESCAPE, "the source ending after ESC is not a bad escape");
    return;
  }
  switch (escape_in_data(static_cast<unsigned char>(took[1]))) {
    case Escape::kEndOfFile:
      require(took.size() == 2 && value == END_OF_FILE, "ESC E is not the end of the file");
      return;
    case Escape::kEndOfBatch:
      require(took.size() == 2 && value == END_OF_BATCH, "ESC Z is not the end of the batch");
      return;
    case Escape::kByte:
      if (took.size() < 4) {
        require(value == BAD_ESCAPE, "the source ending inside ESC B is not a bad escape");
      } else {
        const int expected = escaped_digit_value(static_cast<unsigned char>(took[2])) * 16 +
                             escaped_digit_value(static_cast<unsigned char>(took[3]));
        require(value == expected, "ESC B digits decoded wrongly");
      }
      return;
    case Escape::kName:
    case Escape::kNone:
      require(took.size() == 2 && value == BAD_ESCAPE, "an unknown escape is not a bad escape");
  }
}

void decode_as_a_receiver(std::string_view bytes) {
  MemorySource source(bytes);
  HeaderBuffers names;
  for (;;) {
    const size_t round_start = source.consumed();
    read_header_name(source, names);
    check_names(names);
    int value;
    do {
      const size_t at = source.consumed();
      value = next_decoded_byte(source);
      check_decoded(bytes.substr(at, source.consumed() - at), source.consumed() == bytes.size(),
                    value);
    } while (value >= 0);
    if (source.consumed() == round_start) break;  // the bytes have run out
  }
  require(source.consumed() == bytes.size(), "bytes left untaken");
}

// decode_data must give what next_decoded_byte gives, call after call.
void decode_data_as_the_decoder(std::string_view bytes) {
  MemorySource one_by_one(bytes);
  MemorySource in_runs(bytes);
  for (;;) {
    std::vector<int> expected;
    int end;
    while ((end = next_decoded_byte(one_by_one)) >= 0) expected.push_back(end);
    std::vector<int> got;
    require(decode_data(in_runs, [&](int value) { got.push_back(value); }) == end,
            "decode_data ended the data differently");
    require(got == expected, "decode_data gave other values");
    require(in_runs.consumed() == one_by_one.consumed(), "decode_data took other bytes");
    if (one_by_one.consumed() == bytes.size()) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quiet_console();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  decode_as_a_receiver(bytes);
  decode_data_as_the_decoder(bytes);
  return 0;
}
