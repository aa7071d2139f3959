#include "z88batch/replace_file.h"

#include <errno.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>

#include "process/ending_signals.h"
#include "transfer/name_in_place.h"

namespace {

void remove_pending_and_end(int signal_number) {
  remove_files_beside();
  // The signal is blocked while this runs; once it returns, the default
  // action ends the program with the status a shell expects.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void install_cleanup_once() {
  // Process-wide, as the handlers are: installed by the first file.
  static bool installed = false;
  if (installed) return;
  installed = true;
  // SIGPIPE too: a message to a standard error whose reader has gone ends
  // the program as it always has, but not with its new file left behind.
  catch_ending_signals(remove_pending_and_end, SIGPIPE);
}

}  // namespace

ReplacementFile::ReplacementFile(int directory, std::string target) : target_(std::move(target)) {
  install_cleanup_once();
  struct stat old;
  const NameInPlace found = look_at_name(target_.c_str(), &old, directory);
  // Refused where opening the old file would be refused, so the rename
  // never gets around a file's protection.
  if (found == NameInPlace::kNotAFile) {
    problem_ = "exists and is not a regular file";
    return;
  }
  if (found == NameInPlace::kUnwritable || found == NameInPlace::kUnreachable) {
    problem_ = strerror(errno);  // EACCES, or EPERM for a sticky folder or an append-only file
    return;
  }
  if (!beside_.create(target_, ".z88batch-", directory)) {
    problem_ = strerror(errno);
    return;
  }
  if (found == NameInPlace::kFile) beside_.take_over(old);
  file_ = beside_.stream();
  if (!file_) {
    problem_ = strerror(errno);
    beside_.discard();
  }
}

void ReplacementFile::note_failure() {
  // A buffered write that failed left its errno; none later resets it.
  problem_ = errno != 0 ? strerror(errno) : "a write failed";
}

ReplacementFile::Commit ReplacementFile::commit(bool replace) {
  if (!file_) return Commit::kWriteFailed;
  file_ = nullptr;
  switch (beside_.put_in_place(replace)) {
    case FileBeside::Placed::kPlaced:
      return Commit::kPlaced;
    case FileBeside::Placed::kWriteFailed:
      note_failure();
      return Commit::kWriteFailed;
    case FileBeside::Placed::kExists:
      return Commit::kExists;
    case FileBeside::Placed::kNotPlaced:
      problem_ = strerror(errno);
      return Commit::kNotPlaced;
  }
  return Commit::kNotPlaced;
}
