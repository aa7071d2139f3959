#include "transfer/output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "shell/program_end.h"
#include "transfer/name_in_place.h"

namespace {

// The file being written and the name it is to have, and for a replacement
// the name of the new file beside the old one (empty when the name itself
// is written).
FILE* output = nullptr;
std::string temporary;
std::string target;

// Hidden, so that a listing of the directory during a transfer shows the
// user's files only.
constexpr const char* kTemporaryPrefix = ".z88ie-";

// A signal ends the program from ordinary code: the new file of a
// replacement goes, so the old one is all that remains.
void discard_replacement() {
  if (output == nullptr || temporary.empty()) return;
  fclose(output);
  output = nullptr;
  unlink(temporary.c_str());
  temporary.clear();
}

FILE* open_descriptor(int fd) {
  FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

// The name itself, made new; -1 with EEXIST when something took it first.
int create_name(const char* name) {
  return open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

}  // namespace

FILE* open_output_file(const char* name) {
  add_program_end_action(discard_replacement);
  // A name taken between the look and the create is looked at again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat old;
    const NameInPlace found = look_at_name(name, &old);
    if (!may_write_over(found)) return nullptr;
    if (found == NameInPlace::kNothing) {
      const int fd = create_name(name);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) return nullptr;
      output = open_descriptor(fd);
      if (output != nullptr) target = name;
      return output;
    }
    std::string path = template_beside(name, kTemporaryPrefix);
    const int fd = make_file_beside(path);
    if (fd < 0) return nullptr;
    if (found == NameInPlace::kFile) take_over_attributes(fd, old);
    output = open_descriptor(fd);
    if (output == nullptr) {
      unlink(path.c_str());
      return nullptr;
    }
    temporary = path;
    target = name;
    return output;
  }
  return nullptr;
}

bool close_output_file(bool completed) {
  FILE* file = output;
  output = nullptr;
  if (temporary.empty()) return fclose(file) == 0;
  // The first failure's errno is the one that tells the user why.
  int first_errno = 0;
  const auto note = [&](bool succeeded) {
    if (!succeeded && first_errno == 0) first_errno = errno;
    return succeeded;
  };
  const bool flushed = note(fflush(file) == 0);
  // On disk before it takes the name, so that the name never holds a file
  // cut short, even after a crash.
  const bool synced = completed && flushed && note(fsync(fileno(file)) == 0);
  const bool closed = note(fclose(file) == 0) && flushed;
  const bool placed = synced && closed && note(rename(temporary.c_str(), target.c_str()) == 0);
  if (!placed) unlink(temporary.c_str());
  temporary.clear();
  errno = first_errno;
  return closed && (placed || !completed);
}

void discard_output_file() {
  fclose(output);
  output = nullptr;
  unlink(temporary.empty() ? target.c_str() : temporary.c_str());
  temporary.clear();
}
