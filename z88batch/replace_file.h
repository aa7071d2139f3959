#ifndef Z88IE_Z88BATCH_REPLACE_FILE_H_
#define Z88IE_Z88BATCH_REPLACE_FILE_H_

#include <fcntl.h>
#include <stdio.h>

#include <string>

#include "process/file_beside.h"

/// A file written under a temporary name in its target's directory and put
/// in place only when it is complete, so the target is there whole or not
/// at all. Dropped without commit, or when SIGINT, SIGTERM, SIGHUP, SIGQUIT
/// or SIGPIPE ends the program, the temporary file is removed. A replaced file
/// passes its permission bits, and its owner where the process may give it,
/// to the new one. A FileBeside underneath, named .z88batch-XXXXXX.
class ReplacementFile {
 public:
  /// Creates the temporary file, open for writing in binary mode; file() is
  /// null when it could not be made or the target may not be replaced: a
  /// directory, FIFO, device or socket, or a file the process may not write
  /// (problem() says why).
  explicit ReplacementFile(std::string target) : ReplacementFile(AT_FDCWD, std::move(target)) {}
  /// The same for the name `target` in the open folder `directory`, which
  /// must stay open while this lives: no link on the way to it is followed.
  ReplacementFile(int directory, std::string target);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  FILE* file() const { return file_; }

  enum class Commit {
    kPlaced,       ///< the target now holds what was written
    kWriteFailed,  ///< the data could not all be stored
    kExists,       ///< the target exists and was not to be replaced
    kNotPlaced,    ///< the complete file could not be put under the target's name
  };
  /// Stores what was written and puts it under the target's name, replacing
  /// whatever is there (a link is replaced, never followed) only when
  /// `replace` is set.
  Commit commit(bool replace);
  /// Why the last step failed, as the system put it.
  const std::string& problem() const { return problem_; }

 private:
  void note_failure();
  std::string target_;
  FileBeside beside_;
  FILE* file_ = nullptr;
  std::string problem_;
};

#endif  // Z88IE_Z88BATCH_REPLACE_FILE_H_
