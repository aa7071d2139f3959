// z88batch diff on two arbitrary batch files (the input split at its first
// "\n==\n", or the input twice without one), held to list's verdict on
// each: trouble (2) exactly when list calls either damaged or unreadable,
// with a reason on standard error and no answer on standard output;
// otherwise 0 or 1, the same both ways round, and 0 for a batch against
// itself.
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_console.h"
#include "fuzz/fuzz_directory.h"
#include "process/program.h"
#include "z88batch/diff.h"
#include "z88batch/list.h"

namespace {

constexpr std::string_view kSeparator = "\n==\n";

struct Batch {
  int fd = -1;
  std::string path;
};

Batch old_batch;
Batch new_batch;
int out_fd = -1;
int err_fd = -1;

Batch make_batch(const char* name) {
  Batch batch;
  batch.fd = memfd_create(name, 0);
  require(batch.fd >= 0, "no batch file");
  batch.path = "/proc/self/fd/" + std::to_string(batch.fd);
  return batch;
}

void fill(const Batch& batch, std::string_view bytes) {
  require(ftruncate(batch.fd, 0) == 0, "the batch file cannot be emptied");
  require(pwrite(batch.fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
          "the batch file cannot be filled");
}

// Empties the files standard output and standard error go to.
void forget_output() {
  fflush(stdout);
  fflush(stderr);
  require(ftruncate(out_fd, 0) == 0 && ftruncate(err_fd, 0) == 0, "the output cannot be emptied");
  rewind(stdout);
  rewind(stderr);
}

// How many bytes went to standard output and to standard error.
std::pair<off_t, off_t> written() {
  fflush(stdout);
  fflush(stderr);
  return {lseek(out_fd, 0, SEEK_END), lseek(err_fd, 0, SEEK_END)};
}

int diff(const Batch& from, const Batch& to) {
  forget_output();
  const int status = diff_batches(from.path, to.path);
  const auto [out, err] = written();
  require(status == kSucceeded || status == kFailed || status == kDiffTrouble,
          "diff ended with another status");
  if (status == kDiffTrouble) {
    require(out == 0, "diff printed an answer for batches it could not read");
    require(err > 0, "diff was in trouble and said nothing");
  } else {
    require(err == 0, "diff complained yet gave an answer");
    require((out > 0) == (status == kFailed), "diff's lines and its status disagree");
  }
  return status;
}

bool listed_whole(const Batch& batch) {
  forget_output();
  const int status = list_batch(batch.path, {});
  const auto [out, err] = written();
  require(status == kSucceeded || status == kFailed, "list ended with another status");
  require((status == kSucceeded) == (err == 0), "list's complaints and its status disagree");
  return status == kSucceeded;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_scratch_directory();
  quiet_console();
  // Both streams go to files of their own, read back to see what was said;
  // the fuzzer's reports took their stream at start, and the sanitizers
  // write to the descriptor.
  out_fd = memfd_create("fuzz-stdout", 0);
  err_fd = memfd_create("fuzz-stderr", 0);
  require(out_fd >= 0 && err_fd >= 0, "no output files");
  stdout = fdopen(out_fd, "w");
  stderr = fdopen(err_fd, "w");
  require(stdout != nullptr && stderr != nullptr, "the output files cannot be opened");
  old_batch = make_batch("fuzz-old");
  new_batch = make_batch("fuzz-new");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find(kSeparator);
  const std::string_view first = bytes.substr(0, split);
  const std::string_view second =
      split == std::string_view::npos ? bytes : bytes.substr(split + kSeparator.size());
  fill(old_batch, first);
  fill(new_batch, second);
  const bool old_whole = listed_whole(old_batch);
  const bool new_whole = listed_whole(new_batch);
  const int status = diff(old_batch, new_batch);
  require((status == kDiffTrouble) == (!old_whole || !new_whole),
          "diff's trouble is not list's verdict on the two");
  require(diff(new_batch, old_batch) == status, "diff says another thing the other way round");
  require(diff(old_batch, old_batch) == (old_whole ? kSucceeded : kDiffTrouble),
          "a batch against itself is not the same");
  require(nothing_beside_working_directory() && working_directory_entries().empty(),
          "diff wrote a file");
  return 0;
}
