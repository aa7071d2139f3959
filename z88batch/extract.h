#ifndef Z88IE_Z88BATCH_EXTRACT_H_
#define Z88IE_Z88BATCH_EXTRACT_H_

#include <string>
#include <vector>

/// What `z88batch extract` is asked to do.
struct ExtractRequest {
  std::string batch;                  ///< the batch file to read
  std::string directory = ".";        ///< where the files go
  bool text = false;                  ///< store as a text receive does: line ends CR LF
  bool lf = false;                    ///< store as text, line ends LF alone
  bool overwrite = false;             ///< replace files that exist
  bool junk_paths = false;            ///< store under the last part of the name alone
  bool verbose = false;               ///< name each file stored, on standard output
  std::vector<std::string> patterns;  ///< take only the entries these match; none: all
};

/// Walks the batch file the way key H does and stores each entry taken by
/// the patterns in the directory under its name's path (see
/// host_path_parts), making folders as needed, or with junk_paths under the
/// part after the last '/' as the receive would. A name that would leave
/// the directory is refused, and no link inside it is followed, so nothing
/// lands outside it. Each file is put in place whole once its data have
/// ended properly. With verbose each file's path below the directory is
/// printed as its file is begun. The first structural fault stops the extraction; the
/// entries before it stay. A pattern that matched nothing is a failure.
/// Returns the exit status.
int extract_batch(const ExtractRequest& request);

#endif  // Z88IE_Z88BATCH_EXTRACT_H_
