#ifndef Z88IE_Z88BATCH_TREE_FILES_H_
#define Z88IE_Z88BATCH_TREE_FILES_H_

#include <stdio.h>

#include <string>
#include <vector>

/// A host file that goes into a batch, and the Z88 name it goes under.
struct NamedFile {
  std::string path;  ///< as the host opens it, or names it in a message
  std::string name;  ///< the name in the batch
  /// Its path below the folder packed, read with open_tree_file; empty for
  /// a file given by `path`.
  std::vector<std::string> parts = {};
};

/// The Z88 name of the file at `relative` (its path below the folder packed,
/// parts joined by '/'): the path itself, with a first folder of the form
/// RAM.N standing for the device :RAM.N, so that what extract stored comes
/// back under the name it had.
std::string z88_name_of(const std::string& relative);

/// Opens the folder `directory` to pack (following it if it is a link: the
/// user named it). Returns its descriptor, or -1 after saying why.
int open_packed_folder(const std::string& directory);

/// Every regular file under `directory`, open as `top`, or under the
/// `paths` given inside it, each once, named by z88_name_of. The files
/// directly in a folder come before those of its subfolders, each folder's
/// in name order, so that a restore that stops early has stored the
/// parents. Every level is opened relative to the one above and no symbolic
/// link is followed: one met in a folder (and a FIFO, device or socket) is
/// left out with a note on standard error, and so is the file `output`, the
/// batch being written, when it lies in the tree. A path that leaves the
/// directory, does not exist, is no file or folder or passes through a link
/// is refused. Returns false after saying why.
bool tree_files(int top, const std::string& directory, const std::vector<std::string>& paths,
                const std::string& output, std::vector<NamedFile>& files);

/// Opens the file at `parts` below the open folder `top` to read, through
/// the same descriptor that is checked to be a regular file, and without
/// following a link at any level: a link or device put in the tree since it
/// was walked is refused, not followed. Returns nullptr with `failed`
/// naming the part that failed (its path below `top`) and `problem` saying
/// why ("it is a symbolic link", "it is a FIFO" or the system's reason).
FILE* open_tree_file(int top, const std::vector<std::string>& parts, std::string& failed,
                     std::string& problem);

#endif  // Z88IE_Z88BATCH_TREE_FILES_H_
