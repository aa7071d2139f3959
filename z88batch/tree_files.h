#ifndef Z88IE_Z88BATCH_TREE_FILES_H_
#define Z88IE_Z88BATCH_TREE_FILES_H_

#include <string>
#include <vector>

/// A host file that goes into a batch, and the Z88 name it goes under.
struct NamedFile {
  std::string path;  ///< as the host opens it
  std::string name;  ///< the name in the batch
};

/// The Z88 name of the file at `relative` (its path below the folder packed,
/// parts joined by '/'): the path itself, with a first folder of the form
/// RAM.N standing for the device :RAM.N, so that what extract stored comes
/// back under the name it had.
std::string z88_name_of(const std::string& relative);

/// Every regular file under `directory`, or under the `paths` given inside
/// it, each once, named by z88_name_of. The files directly in a folder come
/// before those of its subfolders, each folder's in name order, so that a
/// restore that stops early has stored the parents. Symbolic links are not
/// followed; they, FIFOs, devices and sockets met in a folder are left out
/// with a note on standard error, and so is the file `output`, the batch
/// being written, when it lies in the tree. A path that leaves the
/// directory, does not exist or is no file or folder is refused. Returns
/// false after saying why.
bool tree_files(const std::string& directory, const std::vector<std::string>& paths,
                const std::string& output, std::vector<NamedFile>& files);

#endif  // Z88IE_Z88BATCH_TREE_FILES_H_
