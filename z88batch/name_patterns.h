#ifndef Z88IE_Z88BATCH_NAME_PATTERNS_H_
#define Z88IE_Z88BATCH_NAME_PATTERNS_H_

#include <string>
#include <vector>

/// The NAME patterns of list and extract: the shell's wildcards matched
/// against an entry's whole Z88 name, '*' and '?' matching '/' too, as tar
/// matches its members. No pattern takes every entry.
class NamePatterns {
 public:
  explicit NamePatterns(const std::vector<std::string>& patterns);
  /// Whether the entry named `name` is taken; notes the patterns it matched.
  bool take(const char* name);
  /// Says on standard error which patterns matched no entry, as about the
  /// batch file `batch`; false when there was one.
  bool report_unmatched(const std::string& batch) const;

 private:
  std::vector<std::string> patterns_;
  std::vector<bool> matched_;
};

#endif  // Z88IE_Z88BATCH_NAME_PATTERNS_H_
