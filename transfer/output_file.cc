#include "transfer/output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/program_end.h"
#include "transfer/failure_reason.h"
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

// A test's hook, for the whole process as the test runs (see
// set_before_making): every file made meanwhile calls it.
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

OutputFile::Beside OutputFile::close_beside(const char* suffix) {
  Beside beside;
  if (!replacement_.is_open()) {
    beside.stored_as = name_;
    beside.closed = close(true);
    return beside;
  }
  const std::string first = name_ + suffix;
  // Each name passed over and why, runs of one reason told once.
  std::string last_reason;
  std::string run_first;
  std::string run_last;
  const auto tell_run = [&] {
    if (run_first.empty()) return;
    if (!beside.refused.empty()) beside.refused += "; ";
    beside.refused += run_first;
    if (!run_last.empty()) beside.refused += " to " + run_last;
    beside.refused += ": " + last_reason;
  };
  for (int number = 0; number <= kMostNamesBeside; ++number) {
    const std::string candidate = number == 0 ? first : first + "." + std::to_string(number);
    struct stat old;
    if (may_write_over(look_at_name(candidate.c_str(), &old))) {
      replacement_.rename_target(candidate);
      beside.stored_as = candidate;
      beside.closed = close(true);
      return beside;
    }
    const std::string reason = file_failure_reason(errno);
    if (reason == last_reason && !run_first.empty()) {
      run_last = candidate;
      continue;
    }
    tell_run();
    last_reason = reason;
    run_first = candidate;
    run_last.clear();
  }
  tell_run();
  close(false);
  errno = 0;
  return beside;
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
