#ifndef Z88IE_Z88BATCH_CREATE_H_
#define Z88IE_Z88BATCH_CREATE_H_

#include <string>
#include <vector>

/// What `z88batch create` is asked to do.
struct CreateRequest {
  std::string output;              ///< the batch file to write
  std::vector<std::string> files;  ///< host files, in the order they go in; with
                                   ///< from_directory, paths inside `directory`
  bool from_directory = false;     ///< pack the tree of `directory` (-C)
  std::string directory;
  bool text = false;     ///< host line ends become CR
  std::string prefix;    ///< put before each base name
  bool force = false;    ///< take names the Z88 cannot hold
  bool verbose = false;  ///< name each file packed, on standard output
};

/// Writes one batch file holding every file of `request`, each under its
/// base name after the prefix (or, from a directory, under its path below
/// it: see tree_files), escaped the way the Z88 escapes, then ESC Z; with
/// verbose each name in the batch is printed as its file is packed.
/// The batch file is made whole under a temporary name beside it and renamed
/// into place, so it is written whole or not at all. Returns the exit status.
int create_batch(const CreateRequest& request);

#endif  // Z88IE_Z88BATCH_CREATE_H_
