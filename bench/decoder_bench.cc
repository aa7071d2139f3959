// The decoder over a Z88-style stream in memory, so that what is measured is
// the decoding alone, one call per value and in decode_data's loop;
// throughput is counted in bytes of the stream.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/z88_stream.h"
#include "codec/byte_source.h"
#include "codec/codec.h"

namespace {

void decode_all(benchmark::State& state, const std::string& stream) {
  HeaderBuffers names;
  for (auto _ : state) {
    MemorySource source(stream);
    source.get();  // ESC
    source.get();  // N
    read_header_name(source, names);
    source.get();  // F
    long long sum = 0;
    for (int c = next_decoded_byte(source); c >= 0; c = next_decoded_byte(source)) sum += c;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}

// Random binary data: 158 of the 256 byte values go escaped.
void BM_DecodeBinary(benchmark::State& state) {
  const std::string stream =
      z88_file(":RAM.0/DATA.BIN", random_bytes(static_cast<size_t>(state.range(0))));
  decode_all(state, stream);
}
BENCHMARK(BM_DecodeBinary)->Arg(1 << 16)->Arg(1 << 20);

// Plain text: nothing escaped.
void BM_DecodeText(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<size_t>(state.range(0))) text += "The quick brown fox\r";
  const std::string stream = z88_file(":RAM.0/TEXT.TXT", text);
  decode_all(state, stream);
}
BENCHMARK(BM_DecodeText)->Arg(1 << 16)->Arg(1 << 20);

// The same binary stream through decode_data, the loop the receive and the
// catalog use.
void BM_DecodeDataBinary(benchmark::State& state) {
  const std::string stream =
      z88_file(":RAM.0/DATA.BIN", random_bytes(static_cast<size_t>(state.range(0))));
  HeaderBuffers names;
  for (auto _ : state) {
    MemorySource source(stream);
    source.get();
    source.get();
    read_header_name(source, names);
    source.get();
    long long sum = 0;
    decode_data(source, [&](int value) { sum += value; });
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_DecodeDataBinary)->Arg(1 << 16)->Arg(1 << 20);

}  // namespace
