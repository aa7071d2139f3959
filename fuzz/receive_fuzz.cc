// The single-file receive on an arbitrary line stream, in text and in binary
// mode: the line is a file holding the bytes, so it ends where they do. At
// most one file may come of it, a plain one in the working directory under
// the name's last component, and never more than the data can make.
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "codec/stream.h"
#include "fuzz/fuzz_console.h"
#include "fuzz/fuzz_directory.h"
#include "link/serial_link.h"
#include "transfer/receive_single_file.h"

namespace {

int line = -1;

void put_on_line(const uint8_t* data, size_t size) {
  require(ftruncate(line, 0) == 0, "the line cannot be emptied");
  require(pwrite(line, data, size, 0) == static_cast<ssize_t>(size), "the line cannot be filled");
  require(lseek(line, 0, SEEK_SET) == 0, "the line cannot be rewound");
  link_use_descriptor(line);
}

void check_what_was_stored(const TransferState& state, int mode, size_t line_bytes) {
  const std::vector<std::string> names = working_directory_entries();
  require(nothing_beside_working_directory(), "the receive wrote outside its directory");
  require(names.size() <= 1, "the receive made more than one file");
  if (names.empty()) return;
  require(names[0] == state.host_file_name, "the file is not named after the header");
  require(names[0] != "." && names[0] != ".." && names[0].find('/') == std::string::npos,
          "the file's name leaves the directory");
  struct stat status;
  require(lstat(names[0].c_str(), &status) == 0 && S_ISREG(status.st_mode),
          "what was made is not a plain file");
  // Each stored byte needs at least one byte of the line; text doubles line ends.
  const size_t most = mode == kTextMode ? 2 * line_bytes : line_bytes;
  require(static_cast<size_t>(status.st_size) <= most, "more was stored than came");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enter_scratch_directory();
  quiet_console();
  line = memfd_create("fuzz-line", 0);
  require(line >= 0, "no line");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int mode : {kTextMode, kBinaryMode}) {
    put_on_line(data, size);
    TransferState state;
    receive_single_file(state, mode);
    check_what_was_stored(state, mode, size);
    empty_working_directory();
  }
  link_use_descriptor(kLineDescriptor);
  return 0;
}
