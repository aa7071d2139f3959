#include "transfer/batch_comparison.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "codec/stream_check.h"
#include "process/program.h"

namespace {

// Reads the regular file `name` into `check` and `reader`; false when it is
// none or cannot be read through.
bool read_old_batch(const std::string& name, StreamCheck& check, ContentsReader& reader) {
  // Never blocks on what is no file, nor follows a link.
  const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool read_through = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const std::unique_ptr<unsigned char[]> block(new unsigned char[kBlockSize]);
  while (read_through) {
    const ssize_t count = read(fd, block.get(), kBlockSize);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      read_through = count == 0;
      break;
    }
    check.feed(block.get(), static_cast<size_t>(count));
    // Past the first damage it is no batch, whatever follows.
    if (check.damaged()) break;
    reader.feed(block.get(), static_cast<size_t>(count));
  }
  close(fd);
  return read_through;
}

std::string count_text(long long count, const char* what) {
  return std::to_string(count) + " " + what;
}

}  // namespace

std::string against_the_old_one(const std::string& name, const BatchContents& captured) {
  StreamCheck check;
  ContentsReader reader;
  if (!read_old_batch(name, check, reader) || check.damaged() || !check.ended()) {
    return "; the old one was no batch file";
  }
  const ContentsChange change = compare_contents(reader.contents(), captured);
  return "; against the old one: " + count_text(change.added, "new") + ", " +
         count_text(change.changed, "changed") + ", " + count_text(change.gone, "gone");
}
