// The built program against the plain tools on the same input, side by side
// in one run: the binary receive of a Z88-style stream over a
// pseudo-terminal against cat reading the same stream from the same kind of
// terminal, and the catalog of a large batch file against `sum -s`, each
// with its peak memory, and `z88batch list` against key H. Prints each
// figure and its ratio to the target, and exits 1 when a target is missed.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/child_process.h"
#include "bench/z88_stream.h"
#include "codec/stream.h"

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
    RawTerminal line = open_raw_terminal();
    const Child child = start_program("C", open_or_fail("/dev/null", O_WRONLY), line.far);
    close(line.far);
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
    const int listing = open_or_fail(dir_ + "/listing", O_WRONLY | O_CREAT | O_TRUNC);
    const double start = now_seconds();
    const Child child = start_program("H" + batch + "\n", listing, -1);
    const ChildEnd end = wait_child(child);
    const double seconds = now_seconds() - start;
    if (end.status != 0) fail("the catalog ended with status " + std::to_string(end.status));
    if (read_whole(dir_ + "/listing").find(expected_total) == std::string::npos) {
      fail("the listing lacks its total line: " + expected_total);
    }
    return {seconds, end.peak_kib};
  }

  // `z88batch list` on `batch`, its listing into a file; timed from start to end.
  Measure batch_list(const std::string& z88batch, const std::string& batch,
                     const std::string& expected_files) {
    const std::string listing = dir_ + "/batch-listing";
    ChildFiles files;
    files.output = open_or_fail(listing, O_WRONLY | O_CREAT | O_TRUNC);
    const double start = now_seconds();
    const Child child = start_child({z88batch, "list", batch}, dir_, files);
    close(files.output);
    const ChildEnd end = wait_child(child);
    const double seconds = now_seconds() - start;
    if (end.status != 0) fail("z88batch list ended with status " + std::to_string(end.status));
    if (read_whole(listing).find("Total\t" + expected_files + "\t") == std::string::npos) {
      fail("z88batch list lacks its total line");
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

  // Key D on a binary file of random bytes; after the program's pause,
  // timed from the first byte on the line to the ESC Z that ends the send.
  // Returns the bytes on the line per second.
  double send(const std::string& data, size_t* line_bytes) {
    write_whole(dir_ + "/send.bin", data);
    RawTerminal line = open_raw_terminal();
    const Child child = start_program("Dsend.bin\n", open_or_fail("/dev/null", O_WRONLY), line.far);
    std::string got;
    double first = 0;
    char chunk[1 << 16];
    while (!got.ends_with(std::string{ESC, END_OF_STREAM})) {
      const ssize_t n = read(line.near, chunk, sizeof chunk);
      if (n <= 0) fail("the line ended before the send's ESC Z");
      if (got.empty()) first = now_seconds();
      got.append(chunk, static_cast<size_t>(n));
    }
    const double seconds = now_seconds() - first;
    close(line.near);
    close(line.far);
    if (wait_child(child).status != 0) fail("the send did not end well");
    *line_bytes = got.size();
    return static_cast<double>(got.size()) / seconds;
  }

  // `transfers` receives, batch captures and print captures in turn in one
  // run, over the line. Sets the program's resident memory and open
  // descriptors after the first ten and at the end.
  void endurance(int transfers, long* rss_at_ten, long* rss_at_end, int* fds_at_ten,
                 int* fds_at_end) {
    const std::string data = random_bytes(4096, 7);
    const std::string received = z88_file(":RAM.0/E.BIN", data);
    const std::string batch = received + z88_file(":RAM.0/F.TXT", "text\r") +
                              static_cast<char>(ESC) + static_cast<char>(END_OF_STREAM);
    const std::string printed = "printout\r\n" + std::string{ESC, ESC};
    std::string keys;
    // One transfer more is begun than is made, so that the program is
    // measured in the same state both times: waiting on the line in a
    // batch capture, its file open (transfers 11 and the last + 1 are both
    // captures when the count is one more than a multiple of three).
    for (int i = 0; i <= transfers; ++i) keys += i % 3 == 0 ? "C" : i % 3 == 1 ? "Fe.bat\n" : "E";
    RawTerminal line = open_raw_terminal();
    int screen[2];
    if (pipe(screen) != 0) fail("pipe failed");
    const Child child = start_program(keys, screen[1], line.far);
    const pid_t z88ie = program_pid(child);
    size_t menus = 0;
    size_t menus_due = 1;
    std::string tail;
    for (int i = 0; i < transfers; ++i) {
      write_all(line.near, i % 3 == 0 ? received : i % 3 == 1 ? batch : printed);
      // The menu drawn again after the transfer: it is done. The Enter that
      // ends a capture's file name is a key of its own, which redraws it.
      if (i % 3 == 1) ++menus_due;
      ++menus_due;
      while (menus < menus_due) {
        char chunk[4096];
        const ssize_t n = read(screen[0], chunk, sizeof chunk);
        if (n <= 0) fail("the program ended during the endurance run");
        tail.append(chunk, static_cast<size_t>(n));
        for (size_t at; (at = tail.find(kMenuTitle)) != std::string::npos;) {
          ++menus;
          tail.erase(0, at + strlen(kMenuTitle));
        }
        if (tail.size() > 64) tail.erase(0, tail.size() - 64);
      }
      if (i + 1 == 10) {
        wait_until_waiting_on_the_line(z88ie);
        *rss_at_ten = resident_kib(z88ie);
        *fds_at_ten = open_descriptors(z88ie);
      }
    }
    wait_until_waiting_on_the_line(z88ie);
    *rss_at_end = resident_kib(z88ie);
    *fds_at_end = open_descriptors(z88ie);
    close(line.near);
    close(line.far);
    close(screen[0]);
    wait_child(child);
  }

 private:
  static constexpr const char* kMenuTitle = "Z88 Import/Export Support Program";

  // Starts the program with `keys` as its keyboard, its screen on `output`
  // (closed here once the child has it) and its line on `line` (-1: none).
  Child start_program(const std::string& keys, int output, int line) {
    write_whole(dir_ + "/keys", keys);
    ChildFiles files;
    files.input = open_or_fail(dir_ + "/keys", O_RDONLY);
    files.output = output;
    files.line = line;
    const Child child = start_child({program_}, dir_, files);
    close(files.input);
    close(output);
    return child;
  }

  // The program itself, the one child of the peak_memory process.
  static pid_t program_pid(const Child& child) {
    for (int tries = 0; tries < 1000; ++tries) {
      std::ifstream children("/proc/" + std::to_string(child.pid) + "/task/" +
                             std::to_string(child.pid) + "/children");
      pid_t pid;
      if (children >> pid) return pid;
      usleep(1000);
    }
    fail("the program did not start");
  }

  // Until the program is blocked in its one waiting call (ppoll).
  static void wait_until_waiting_on_the_line(pid_t pid) {
    for (int tries = 0; tries < 5000; ++tries) {
      std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
      long number = -1;
      if (syscall >> number && number == SYS_ppoll) return;
      usleep(1000);
    }
    fail("the program does not wait on the line");
  }

  static long resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    fail("no VmRSS");
  }

  static int open_descriptors(pid_t pid) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
      (void)entry;
      ++count;
    }
    return count;
  }

  std::string program_;
  std::string dir_;
};

// A Z88-style stream of one random binary file, about `size` bytes long.
std::string receive_stream(size_t size, std::string* data) {
  // Random bytes grow by about 2.85 on the line: 98 of 256 values go plain.
  *data = random_bytes(static_cast<size_t>(static_cast<double>(size) / 2.85));
  return z88_file(":RAM.0/DATA.BIN", *data);
}

// A batch file of random binary files of 1 MiB each, about `size` bytes
// long; returns the total line the catalog must end with, and sets the
// number of files.
std::string make_batch(const std::string& path, size_t size, int* count = nullptr) {
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  int files = 0;
  while (written < size) {
    const std::string data = random_bytes(kMiB, static_cast<unsigned>(files));
    const std::string file = z88_file(":RAM.0/F" + std::to_string(files) + ".BIN", data);
    out << file;
    written += file.size();
    ++files;
  }
  out << static_cast<char>(ESC) << static_cast<char>(END_OF_STREAM);
  if (count) *count = files;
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

double mib(size_t bytes) { return static_cast<double>(bytes) / double(kMiB); }

double mib_per_s(size_t bytes, double seconds) { return mib(bytes) / seconds; }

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
           mib(stream.size()));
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
    const size_t size = static_cast<size_t>(size_of(batch));
    printf("Catalog of a %.1f MiB batch file of random binary files:\n", mib(size));
    printf("  z88ie %.3f s (%.1f MiB/s), sum -s %.3f s (%.1f MiB/s), peak memory of sum %ld KiB\n",
           catalog.seconds, mib_per_s(size, catalog.seconds), sum.seconds,
           mib_per_s(size, sum.seconds), sum.peak_kib);
    all_met &= report("catalog speed / sum -s speed", sum.seconds / catalog.seconds, 0.1);
    all_met &= report_memory("catalog peak memory", small.peak_kib, catalog.peak_kib);
  }
  {
    // The same walk and decoder behind another front: z88batch list should
    // be about as fast as key H on the same file.
    const std::string batch = dir + "/list.batch";
    int files = 0;
    const std::string total = make_batch(batch, 190 * kMiB, &files);
    const std::string z88batch = std::filesystem::absolute(Z88BATCH_PROGRAM);
    const Measure catalog = best_of([&] { return bench.catalog(batch, total); });
    const Measure list =
        best_of([&] { return bench.batch_list(z88batch, batch, std::to_string(files)); });
    const size_t size = static_cast<size_t>(size_of(batch));
    printf("z88batch list against key H on a %.1f MiB batch file of random binary files:\n",
           mib(size));
    printf("  z88batch list %.3f s (%.1f MiB/s), key H %.3f s (%.1f MiB/s)\n", list.seconds,
           mib_per_s(size, list.seconds), catalog.seconds, mib_per_s(size, catalog.seconds));
    all_met &= report("z88batch list speed / key H speed", catalog.seconds / list.seconds, 0.8);
    std::filesystem::remove(batch);
  }
  {
    size_t line_bytes = 0;
    const double rate = bench.send(random_bytes(kMiB / 2, 9), &line_bytes);
    printf("Binary send of 512 KiB of random bytes (%.1f MiB on the line), after its pause:\n",
           mib(line_bytes));
    printf("  %.0f bytes/s on the line; a 38400-baud line carries 3840 bytes/s\n", rate);
    all_met &= report("send speed / 38400-baud line", rate / 3840, 50);
  }
  {
    constexpr int kTransfers = 1000;
    long rss_ten = 0, rss_end = 0;
    int fds_ten = 0, fds_end = 0;
    bench.endurance(kTransfers, &rss_ten, &rss_end, &fds_ten, &fds_end);
    // A few pages may come on top once: the line's 64 KiB read-ahead is
    // touched only as far as the largest read so far has filled it. A leak
    // would grow with the count; this does not.
    const bool met = rss_end <= rss_ten + 64 && fds_end == fds_ten;
    printf("Endurance: %d receives, batch captures and print captures in one run:\n", kTransfers);
    printf(
        "  after 10: %ld KiB resident, %d descriptors; after %d: %ld KiB, %d descriptors   "
        "%s\n",
        rss_ten, fds_ten, kTransfers, rss_end, fds_end, met ? "met" : "MISSED");
    all_met &= met;
  }
  std::filesystem::remove_all(dir);
  printf(all_met ? "All targets met.\n" : "Some targets MISSED.\n");
  return all_met ? 0 : 1;
}
