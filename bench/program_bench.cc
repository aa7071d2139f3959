// The built program against the plain tools on the same input, side by side
// in one run: the binary receive of a Z88-style stream over a
// pseudo-terminal against cat reading the same stream from the same kind of
// terminal, and the catalog of a large batch file against `sum -s`, each
// with its peak memory. Prints each figure and its ratio to the target, and
// exits 1 when a target is missed.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/child_process.h"
#include "bench/z88_stream.h"
#include "link/stream.h"

namespace {

constexpr size_t kMiB = 1 << 20;
constexpr int kRounds = 3;

struct Measure {
  double seconds = 1e9;  // the best round
  long peak_kib = 0;     // the highest round
};

// The best time and the highest peak over a few rounds.
Measure best_of(const std::function<Measure()>& once) {
  Measure best;
  for (int i = 0; i < kRounds; ++i) {
    const Measure m = once();
    best.seconds = std::min(best.seconds, m.seconds);
    best.peak_kib = std::max(best.peak_kib, m.peak_kib);
  }
  return best;
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_whole(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

int open_or_fail(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags, 0600);
  if (fd < 0) fail("cannot open " + path);
  return fd;
}

off_t size_of(const std::string& path) {
  struct stat s;
  return stat(path.c_str(), &s) == 0 ? s.st_size : -1;
}

class Bench {
 public:
  Bench(std::string program, std::string directory)
      : program_(std::move(program)), dir_(std::move(directory)) {}

  // Key C and one file on the line; timed from the first byte put on the
  // line to the program's end (it leaves at the end of its keys).
  Measure receive(const std::string& stream, const std::string& data) {
    write_whole(dir_ + "/keys", "C");
    RawTerminal line = open_raw_terminal();
    ChildFiles files;
    files.input = open_or_fail(dir_ + "/keys", O_RDONLY);
    files.output = open_or_fail("/dev/null", O_WRONLY);
    files.line = line.far;
    const Child child = start_child({program_}, dir_, files);
    close(line.far);
    close(files.input);
    close(files.output);
    const double start = now_seconds();
    write_all(line.near, stream);
    const ChildEnd end = wait_child(child);
    const double seconds = now_seconds() - start;
    close(line.near);
    if (end.status != 0) fail("the receive ended with status " + std::to_string(end.status));
    if (read_whole(dir_ + "/DATA.BIN") != data) fail("the received file differs from the data");
    return {seconds, end.peak_kib};
  }

  // cat copying the same stream from the same kind of line into a file;
  // timed from the first byte to the last one stored.
  Measure cat(const std::string& stream) {
    const std::string copy = dir_ + "/cat.out";
    RawTerminal line = open_raw_terminal();
    ChildFiles files;
    files.input = line.far;
    files.output = open_or_fail(copy, O_WRONLY | O_CREAT | O_TRUNC);
    const Child child = start_child({"cat"}, dir_, files);
    close(line.far);
    close(files.output);
    const double start = now_seconds();
    write_all(line.near, stream);
    while (size_of(copy) < static_cast<off_t>(stream.size())) usleep(100);
    const double seconds = now_seconds() - start;
    close(line.near);  // cat then meets the end of its input
    const ChildEnd end = wait_child(child);
    return {seconds, end.peak_kib};
  }

  // Key H on `batch`; timed from start to end (it leaves after the listing).
  Measure catalog(const std::string& batch, const std::string& expected_total) {
    write_whole(dir_ + "/keys", "H" + batch + "\n");
    ChildFiles files;
    files.input = open_or_fail(dir_ + "/keys", O_RDONLY);
    files.output = open_or_fail(dir_ + "/listing", O_WRONLY | O_CREAT | O_TRUNC);
    const double start = now_seconds();
    const Child child = start_child({program_}, dir_, files);
    close(files.input);
    close(files.output);
    const ChildEnd end = wait_child(child);
    const double seconds = now_seconds() - start;
    if (end.status != 0) fail("the catalog ended with status " + std::to_string(end.status));
    if (read_whole(dir_ + "/listing").find(expected_total) == std::string::npos) {
      fail("the listing lacks its total line: " + expected_total);
    }
    return {seconds, end.peak_kib};
  }

  Measure sum(const std::string& batch) {
    ChildFiles files;
    files.output = open_or_fail("/dev/null", O_WRONLY);
    const double start = now_seconds();
    const Child child = start_child({"sum", "-s", batch}, dir_, files);
    close(files.output);
    const ChildEnd end = wait_child(child);
    const double seconds = now_seconds() - start;
    if (end.status != 0) fail("sum failed");
    return {seconds, end.peak_kib};
  }

 private:
  std::string program_;
  std::string dir_;
};

// A Z88-style stream of one random binary file, about `size` bytes long.
std::string receive_stream(size_t size, std::string* data) {
  // Random bytes grow by about 2.85 on the line: 98 of 256 values go plain.
  *data = random_bytes(static_cast<size_t>(size / 2.85));
  return z88_file(":RAM.0/DATA.BIN", *data);
}

// A batch file of random binary files of 1 MiB each, about `size` bytes
// long; returns the total line the catalog must end with.
std::string make_batch(const std::string& path, size_t size) {
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  int files = 0;
  while (written < size) {
    const std::string data = random_bytes(kMiB, files);
    const std::string file = z88_file(":RAM.0/F" + std::to_string(files) + ".BIN", data);
    out << file;
    written += file.size();
    ++files;
  }
  out << static_cast<char>(ESC) << static_cast<char>(END_OF_STREAM);
  char files_field[16];
  snprintf(files_field, sizeof files_field, "%8d", files);
  return std::string("Total of ") + files_field + " files";
}

bool report(const char* what, double ratio, double target) {
  const bool met = ratio >= target;
  printf("  %-44s ratio %7.3f   target >= %5.3f   %s\n", what, ratio, target,
         met ? "met" : "MISSED");
  return met;
}

bool report_memory(const char* what, long small_kib, long large_kib) {
  const bool met = large_kib < 8 * 1024 && large_kib <= small_kib + 256;
  printf("  %-44s %6ld KiB (small input %ld KiB)   target < 8192 KiB, size-independent   %s\n",
         what, large_kib, small_kib, met ? "met" : "MISSED");
  return met;
}

double mib_per_s(size_t bytes, double seconds) { return bytes / double(kMiB) / seconds; }

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : Z88IE_PROGRAM;
  std::string pattern = (std::filesystem::temp_directory_path() / "z88ie-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) fail("mkdtemp failed");
  const std::string dir = pattern;
  Bench bench(std::filesystem::absolute(program), dir);
  bool all_met = true;
  setvbuf(stdout, nullptr, _IOLBF, 0);

  {
    std::string data, small_data;
    const std::string stream = receive_stream(16 * kMiB, &data);
    const std::string small_stream = receive_stream(kMiB, &small_data);
    const Measure cat = best_of([&] { return bench.cat(stream); });
    const Measure receive = best_of([&] { return bench.receive(stream, data); });
    const Measure small = best_of([&] { return bench.receive(small_stream, small_data); });
    printf("Binary receive of a %.1f MiB Z88-style stream over a pseudo-terminal:\n",
           stream.size() / double(kMiB));
    printf("  z88ie %.3f s (%.1f MiB/s), cat %.3f s (%.1f MiB/s), peak memory of cat %ld KiB\n",
           receive.seconds, mib_per_s(stream.size(), receive.seconds), cat.seconds,
           mib_per_s(stream.size(), cat.seconds), cat.peak_kib);
    all_met &= report("receive speed / cat speed", cat.seconds / receive.seconds, 0.5);
    all_met &= report_memory("receive peak memory", small.peak_kib, receive.peak_kib);
  }
  {
    const std::string batch = dir + "/large.batch";
    const std::string small_batch = dir + "/small.batch";
    const std::string total = make_batch(batch, 256 * kMiB);
    const std::string small_total = make_batch(small_batch, 16 * kMiB);
    const Measure sum = best_of([&] { return bench.sum(batch); });
    const Measure catalog = best_of([&] { return bench.catalog(batch, total); });
    const Measure small = best_of([&] { return bench.catalog(small_batch, small_total); });
    const size_t size = size_of(batch);
    printf("Catalog of a %.1f MiB batch file of random binary files:\n", size / double(kMiB));
    printf("  z88ie %.3f s (%.1f MiB/s), sum -s %.3f s (%.1f MiB/s), peak memory of sum %ld KiB\n",
           catalog.seconds, mib_per_s(size, catalog.seconds), sum.seconds,
           mib_per_s(size, sum.seconds), sum.peak_kib);
    all_met &= report("catalog speed / sum -s speed", sum.seconds / catalog.seconds, 0.1);
    all_met &= report_memory("catalog peak memory", small.peak_kib, catalog.peak_kib);
  }
  std::filesystem::remove_all(dir);
  printf(all_met ? "All targets met.\n" : "Some targets MISSED.\n");
  return all_met ? 0 : 1;
}
