#ifndef Z88IE_Z88BATCH_NAMED_FILES_OUT_H_
#define Z88IE_Z88BATCH_NAMED_FILES_OUT_H_

#include <string_view>

/// The names that create and extract print with -v, as tar -v does: one a
/// line on standard output, each as soon as its file is begun, so that a
/// long run shows where it is. A terminal gets the name escaped, as list
/// shows it; a pipe or a file gets its bytes.
class NamedFilesOut {
 public:
  explicit NamedFilesOut(bool verbose);

  /// Prints `name`'s line when verbose.
  void name(std::string_view name) const;

  /// Whether every line printed reached standard output; says why not on
  /// standard error.
  bool delivered() const;

 private:
  bool verbose_;
  bool escaped_;
};

#endif  // Z88IE_Z88BATCH_NAMED_FILES_OUT_H_
