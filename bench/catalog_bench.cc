// The catalog's inner loop: the walk over a batch of random binary files,
// from memory (the decoding and summing alone) and from a host file through
// stdio (as key H reads it). Throughput is counted in bytes of the batch.
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <string>

#include "bench/z88_stream.h"
#include "catalog/batch_walk.h"
#include "codec/byte_source.h"
#include "codec/stream.h"

namespace {

std::string random_batch(size_t data_bytes) {
  std::string batch;
  constexpr size_t kFileSize = 64 * 1024;
  for (size_t made = 0; made < data_bytes; made += kFileSize) {
    batch += z88_file(":RAM.0/FILE" + std::to_string(made / kFileSize) + ".BIN",
                      random_bytes(kFileSize, static_cast<unsigned>(made)));
  }
  batch += {ESC, END_OF_STREAM};
  return batch;
}

void walk(benchmark::State& state, ByteSource& source) {
  BatchTotals totals;
  const int result = walk_batch_file(
      source, [](const BatchEntry&) {}, totals);
  if (result != 0) state.SkipWithError("the batch did not end at ESC Z");
  benchmark::DoNotOptimize(totals);
}

void BM_WalkInMemory(benchmark::State& state) {
  const std::string batch = random_batch(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    MemorySource source(batch);
    walk(state, source);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
}
BENCHMARK(BM_WalkInMemory)->Arg(1 << 20)->Arg(8 << 20);

void BM_WalkHostFile(benchmark::State& state) {
  const std::string batch = random_batch(static_cast<size_t>(state.range(0)));
  FILE* file = tmpfile();
  fwrite(batch.data(), 1, batch.size(), file);
  for (auto _ : state) {
    rewind(file);
    FileSource source(file);
    walk(state, source);
  }
  fclose(file);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
}
BENCHMARK(BM_WalkHostFile)->Arg(1 << 20)->Arg(8 << 20);

}  // namespace
