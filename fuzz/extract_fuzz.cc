// z88batch extract on an arbitrary batch file, keeping the folders and with
// --junk-paths, then again replacing what the first run stored. Everything
// it makes lies in the working directory and is a plain file or a folder:
// nothing beside it, no link, FIFO or device, never more data than came.
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_console.h"
#include "fuzz/fuzz_directory.h"
#include "z88batch/extract.h"

namespace {

int batch = -1;
std::string batch_path;

void put_in_batch(const uint8_t* data, size_t size) {
  require(ftruncate(batch, 0) == 0, "the batch file cannot be emptied");
  require(pwrite(batch, data, size, 0) == static_cast<ssize_t>(size),
          "the batch file cannot be filled");
}

void check_what_was_stored(size_t batch_bytes, bool text) {
  require(nothing_beside_working_directory(), "the extraction wrote outside its directory");
  uintmax_t stored = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    const auto status = entry.symlink_status();
    require(std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status),
            "the extraction made something that is no file or folder");
    if (std::filesystem::is_regular_file(status)) stored += entry.file_size();
  }
  // Each stored byte needs at least one byte of the batch; text doubles line ends.
  require(stored <= (text ? 2 * batch_bytes : batch_bytes), "more was stored than came");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_scratch_directory();
  quiet_console();
  // The extraction's messages would fill the run's log; the fuzzer's own
  // reports took their stream at start, and the sanitizers write to the
  // descriptor, so only the messages go.
  stderr = fopen("/dev/null", "w");
  require(stderr != nullptr, "no /dev/null");
  batch = memfd_create("fuzz-batch", 0);
  require(batch >= 0, "no batch file");
  batch_path = "/proc/self/fd/" + std::to_string(batch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  put_in_batch(data, size);
  const bool text = size % 2 == 1;
  for (bool junk_paths : {false, true}) {
    ExtractRequest request;
    request.batch = batch_path;
    request.junk_paths = junk_paths;
    request.text = text;
    extract_batch(request);
    check_what_was_stored(size, text);
    request.overwrite = true;
    extract_batch(request);
    check_what_was_stored(size, text);
    clear_working_directory();
  }
  return 0;
}
