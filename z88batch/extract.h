#ifndef Z88IE_Z88BATCH_EXTRACT_H_
#define Z88IE_Z88BATCH_EXTRACT_H_

#include <string>

/// What `z88batch extract` is asked to do.
struct ExtractRequest {
  std::string batch;            ///< the batch file to read
  std::string directory = ".";  ///< where the files go
  bool text = false;            ///< store as a text receive does: line ends CR LF
  bool lf = false;              ///< store as text, line ends LF alone
  bool overwrite = false;       ///< replace files that exist
};

/// Walks the batch file the way key H does and stores each entry in the
/// directory under the part of its name after the last '/', as the receive
/// would: names the receive refuses are refused, so nothing lands outside
/// the directory. Each file is put in place whole once its data have ended
/// properly. The first structural fault stops the extraction; the entries
/// before it stay. Returns the exit status.
int extract_batch(const ExtractRequest& request);

#endif  // Z88IE_Z88BATCH_EXTRACT_H_
