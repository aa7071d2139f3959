// The strict reading of a batch stream on arbitrary bytes: its verdict is
// the same fed whole, byte by byte and in chunks of sizes drawn from the
// input, and it is the verdict of a reading of the same rules made of the
// decoder and the header reader, the way a receiver takes the stream: the
// same damage at the same byte, or the same whole or unfinished batch.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/codec.h"
#include "codec/stream_check.h"
#include "fuzz/fuzz_console.h"
#include "z88/stream_escapes.h"

namespace {

enum class Outcome { kWhole, kUnfinished, kDamaged };

struct Verdict {
  Outcome outcome = Outcome::kUnfinished;
  long long offset = -1;  // of the first damage's ESC
  bool operator==(const Verdict&) const = default;
};

struct Reading {
  Verdict verdict;
  StreamDamage::Kind kind;
  std::string entry;
  bool ended;
  bool more_after_end;
  bool operator==(const Reading&) const = default;
};

Reading read_in_chunks(std::string_view bytes, uint64_t seed, size_t largest) {
  StreamCheck check;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t at = 0;
  while (at < bytes.size()) {
    // xorshift: chunk sizes from 1 to `largest`, the same for the same input.
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    const size_t count = std::min(bytes.size() - at, 1 + static_cast<size_t>(seed % largest));
    check.feed(data + at, count);
    at += count;
  }
  require(check.fed() == static_cast<long long>(bytes.size()), "the check lost count of bytes");
  Verdict verdict;
  if (check.damaged()) {
    verdict = {Outcome::kDamaged, check.damage().offset};
  } else if (check.ended()) {
    verdict.outcome = Outcome::kWhole;
  }
  require(!check.damaged() || check.damage().offset < check.fed(), "damage past the bytes fed");
  return {verdict, check.damage().kind, check.damage().entry, check.ended(),
          check.more_after_end()};
}

bool is_escape_digit(int byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F');
}

// The same rules, read with the decoder and the header reader: a file is
// ESC N, a name, ESC F, data of plain bytes and ESC B with two upper-case
// hex digits, ESC E; between files stray bytes, ESC N or ESC Z; after the
// ESC Z only stray bytes (the escapes as kEscapes has them).
Verdict read_with_the_decoder(std::string_view bytes) {
  MemorySource source(bytes);
  const auto damage = [](size_t at) {
    return Verdict{Outcome::kDamaged, static_cast<long long>(at)};
  };
  for (;;) {
    const size_t escape_at = source.consumed();
    const int c = source.take();
    if (c < 0) return {};
    if (c != ESC) continue;
    const int after = source.take();
    if (after < 0) return {};
    if (escape_between_files(after) == Escape::kEndOfBatch) break;
    if (escape_between_files(after) != Escape::kName) return damage(escape_at);
    HeaderBuffers names;
    read_header_name(source, names);
    // The header reader ends the name at its ESC or at the end.
    const size_t name_end = source.consumed() - 1;
    if (source.consumed() == bytes.size() && bytes.back() != ESC) return {};
    const int f = source.take();
    if (f < 0) return {};
    if (f != START_OF_DATA) return damage(name_end);
    for (;;) {
      const size_t unit_at = source.consumed();
      const int value = next_decoded_byte(source);
      const std::string_view took = bytes.substr(unit_at, source.consumed() - unit_at);
      if (took.empty()) return {};
      if (took[0] != ESC) {
        require(value == static_cast<unsigned char>(took[0]), "a plain byte decoded as another");
        continue;
      }
      if (took.size() == 1) return {};  // the bytes end after the ESC
      const Escape escape = escape_in_data(static_cast<unsigned char>(took[1]));
      if (escape == Escape::kByte) {
        if (took.size() < 4) return {};
        if (!is_escape_digit(static_cast<unsigned char>(took[2])) ||
            !is_escape_digit(static_cast<unsigned char>(took[3]))) {
          return damage(unit_at);
        }
        require(value >= 0 && value <= 255, "two hex digits decoded outside a byte");
        continue;
      }
      if (escape == Escape::kEndOfFile) {
        require(value == END_OF_FILE, "ESC E did not end the data");
        break;
      }
      // ESC Z cuts the file short; ESC N and any other escape are damage.
      return damage(unit_at);
    }
  }
  for (int c = source.take(); c >= 0; c = source.take()) {
    if (c == ESC) return damage(source.consumed() - 1);
  }
  return {Outcome::kWhole, -1};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quiet_console();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Reading whole = read_in_chunks(bytes, 1, bytes.size() + 1);
  require(read_in_chunks(bytes, 1, 1) == whole, "byte by byte the check finds another verdict");
  uint64_t seed = 0x9e3779b97f4a7c15u ^ size;
  for (size_t i = 0; i < std::min<size_t>(size, 8); ++i) seed = seed * 31 + data[i];
  for (const size_t largest : {size_t{3}, size_t{17}, size_t{70}}) {
    require(read_in_chunks(bytes, seed | 1, largest) == whole,
            "in chunks the check finds another verdict");
  }
  require(read_with_the_decoder(bytes) == whole.verdict,
          "the decoder's reading and the check's differ");
  return 0;
}
