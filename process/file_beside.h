#ifndef Z88IE_PROCESS_FILE_BESIDE_H_
#define Z88IE_PROCESS_FILE_BESIDE_H_

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>

/// How every program replaces a file: the new one is written beside it under
/// a hidden name of its own, put on disk and renamed over it only when it is
/// complete, so that the name holds the old file or the whole new one, never
/// a file cut short; one that cannot be completed is removed and the old
/// file stays as it was. The hidden name is the program's prefix (which
/// starts with '.') and six letters or digits, tried until one is free.
class FileBeside {
 public:
  FileBeside() = default;
  /// Removes the new file unless it was put in place; errno stays as it was.
  ~FileBeside();
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  /// Creates the new file beside `target` (a path relative to the open
  /// folder `directory`, which must stay open while this lives, or to the
  /// working directory), its hidden name made from `prefix`, open for
  /// writing and closed on exec, with the mode a new file of the user's
  /// gets. Until it is put in place or discarded, remove_files_beside
  /// removes it. False with errno set when it cannot be made.
  bool create(const std::string& target, const char* prefix, int directory = AT_FDCWD);
  /// Whether a new file has been created and not yet put in place or discarded.
  bool is_open() const { return fd_ >= 0; }
  /// The new file's descriptor, for bare writes.
  int descriptor() const { return fd_; }
  /// The new file as a stream to write in binary mode, made on the first
  /// call; null with errno set when it cannot be made. What is written
  /// through it is flushed when the file is put in place.
  FILE* stream();
  /// Gives the new file the permission bits, and the owner where the process
  /// may give it, of the file `old` it is to replace.
  void take_over(const struct stat& old);
  /// Makes `target`, in the same folder, the name put_in_place gives the
  /// new file, for data that must not take the first name after all.
  void rename_target(const std::string& target) { target_ = target; }

  enum class Placed {
    kPlaced,       ///< the target's name now holds the new file
    kWriteFailed,  ///< the data could not all be stored; the new file is gone
    kExists,       ///< the name was taken and not to be replaced; the new file is gone
    kNotPlaced,    ///< the complete file could not take the name; it is gone
  };
  /// Stores what was written (flushed, on disk, closed) and gives the new
  /// file the target's name: over whatever has it when `replace` is set (a
  /// link is replaced itself, never followed), otherwise only while the
  /// name is free. On failure errno is that of the first call that failed.
  Placed put_in_place(bool replace = true);
  /// Closes the new file and removes it. Returns false, with errno set,
  /// when what was written could not all be flushed or the close failed.
  /// Nothing to do (true) when no new file is open.
  bool discard();

 private:
  bool close_file();
  void forget();
  int directory_ = AT_FDCWD;
  int fd_ = -1;
  FILE* stream_ = nullptr;
  std::string target_;
  std::string temporary_;
  int slot_ = -1;  // in the list remove_files_beside works from
};

/// Removes every new file that has been neither put in place nor discarded,
/// for a program a signal ends before its files are finished: the old files
/// stay as they were and nothing of the run's own is left. Safe to call from
/// a signal handler.
void remove_files_beside();

#endif  // Z88IE_PROCESS_FILE_BESIDE_H_
