#ifndef Z88IE_TRANSFER_OUTPUT_FILE_H_
#define Z88IE_TRANSFER_OUTPUT_FILE_H_

#include <stdio.h>

#include <string>

#include "process/file_beside.h"

/// A host file a transfer writes: the received file (keys A and C), the
/// batch capture (F) and z88print.prn (E). Each open one is an object of its
/// own, so that several may be open at once. A failed transfer never
/// destroys a file the user already had:
/// - when nothing has the name, the file is made under the name itself, so
///   whatever arrives is kept there however the transfer ends;
/// - when a file has it, the data go to a new file beside it, which takes
///   the name (keeping the old file's mode, and its owner where the process
///   may give it) only when the transfer has completed and every byte is
///   stored. Otherwise the old file stays as it was and the new one goes,
///   also when a signal ends the program meanwhile;
/// - a symbolic link of the name is replaced the same way, never followed.
class OutputFile {
 public:
  OutputFile() = default;
  /// A file still open is closed as a transfer that has not completed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Opens `name` for writing in binary mode, or returns null: a directory,
  /// FIFO, device or socket of that name, a file the process may not write,
  /// or no file that can be made in that directory. Nothing opened blocks.
  /// On failure errno tells why: the failed call's, EISDIR for a directory,
  /// 0 for a FIFO, device or socket.
  FILE* open(const char* name);

  /// Closes the file open gave. `completed`: the transfer reached its end
  /// with every write so far succeeding. Returns false when the data could
  /// not all be stored (the flush or the close failed) or the finished file
  /// could not take the name, as a failed fclose would; errno is then that
  /// of the first call that failed.
  bool close(bool completed);

  /// Whether the name held a file (or a link) when open made the new file,
  /// which close(true) would then replace.
  bool replacing() const { return replacement_.is_open(); }

  /// Where close_beside put the data, or why it could not.
  struct Beside {
    bool closed = false;    ///< false as close returns false, errno then set
    std::string stored_as;  ///< where the data are, or were to go; empty: no name took them
    std::string refused;    ///< why no name beside took them, for an error's details
  };
  /// Closes the file as a completed transfer whose data must not replace
  /// the file the user had: when the name held none, the data stay under
  /// the name; otherwise the old file stays and the new one takes the first
  /// of the name with `suffix` added, then with ".1", ".2" ... up to
  /// kMostNamesBeside more, that a file may be written under (a file or link
  /// there is replaced; a folder, FIFO, device, socket, an unwritable file
  /// or a name too long is passed over). When none may, the new file is
  /// removed and `refused` says why, name by name.
  Beside close_beside(const char* suffix);

  /// How many numbered names close_beside tries after the first.
  static constexpr int kMostNamesBeside = 9;

  /// Closes the file and removes what open made: the file under the name,
  /// or the new one beside an old file, which stays. For a transfer the
  /// user left before anything came.
  void discard();

 private:
  FILE* file_ = nullptr;    // the file under the name itself
  FileBeside replacement_;  // or the new file beside the one it replaces
  std::string name_;        // the name open was given
};

#endif  // Z88IE_TRANSFER_OUTPUT_FILE_H_
