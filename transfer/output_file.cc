#include "transfer/output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/console/program_end.h"
#include "transfer/name_in_place.h"

namespace {

// Hidden, so that a listing of the directory during a transfer shows the
// user's files only.
constexpr char kTemporaryPrefix[] = ".z88ie-";

FILE* open_descriptor(int fd) {
  FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

// The name itself, made new; -1 with EEXIST when something took it first.
int create_name(const char* name) {
  return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

OutputFile::MakingHook before_making = nullptr;

void call_before_making(const char* name) {
  if (before_making != nullptr) before_making(name);
}

}  // namespace

OutputFile::MakingHook OutputFile::set_before_making(MakingHook hook) {
  const MakingHook previous = before_making;
  before_making = hook;
  return previous;
}

OutputFile::~OutputFile() {
  if (file_ != nullptr || replacement_.is_open()) close(false);
}

FILE* OutputFile::open(const char* name) {
  // A signal ends the program from ordinary code: the new file of a
  // replacement goes, so the old one is all that remains.
  add_program_end_action(remove_files_beside);
  // A name taken between the look and the create is looked at again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat old;
    const NameInPlace found = look_at_name(name, &old);
    if (!may_write_over(found)) return nullptr;
    call_before_making(name);
    if (found == NameInPlace::kNothing) {
      const int fd = create_name(name);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) return nullptr;
      file_ = open_descriptor(fd);
      if (file_ != nullptr) name_ = name;
      return file_;
    }
    if (!replacement_.create(name, kTemporaryPrefix)) return nullptr;
    name_ = name;
    if (found == NameInPlace::kFile) replacement_.take_over(old);
    FILE* file = replacement_.stream();
    if (file == nullptr) {
      const int open_errno = errno;
      replacement_.discard();
      errno = open_errno;
    }
    return file;
  }
  return nullptr;
}

FILE* OutputFile::open_new(const char* name) {
  call_before_making(name);
  const int fd = create_name(name);
  if (fd < 0) return nullptr;
  file_ = open_descriptor(fd);
  if (file_ != nullptr) name_ = name;
  return file_;
}

bool OutputFile::close(bool completed) {
  name_.clear();
  if (!replacement_.is_open()) {
    if (file_ == nullptr) return true;
    FILE* file = file_;
    file_ = nullptr;
    return fclose(file) == 0;
  }
  if (!completed) return replacement_.discard();
  return replacement_.put_in_place() == FileBeside::Placed::kPlaced;
}

bool OutputFile::close_beside(const char* suffix, std::string& stored_as) {
  stored_as = name_;
  if (!replacement_.is_open()) return close(true);
  const std::string beside = name_ + suffix;
  struct stat old;
  if (!may_write_over(look_at_name(beside.c_str(), &old))) {
    const int refused = errno;
    close(false);
    errno = refused;
    return false;
  }
  replacement_.rename_target(beside);
  stored_as = beside;
  return close(true);
}

void OutputFile::discard() {
  if (replacement_.is_open()) {
    replacement_.discard();
  } else if (file_ != nullptr) {
    fclose(file_);
    file_ = nullptr;
    unlink(name_.c_str());
  }
  name_.clear();
}
