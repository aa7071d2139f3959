#ifndef Z88IE_Z88BATCH_BATCH_CONTENTS_H_
#define Z88IE_Z88BATCH_BATCH_CONTENTS_H_

#include <cstdint>
#include <map>
#include <string>

/// The figures of one file's decoded data, enough to tell it from other
/// data without holding them: a batch can be larger than the memory.
struct DataFigures {
  double length = 0;
  uint16_t checksum = 0;  ///< as list shows it
  uint64_t digest = 0;    ///< see DataDigest
  bool operator==(const DataFigures&) const = default;
};

/// 64-bit FNV-1a over the decoded values. Each step is a bijection of the
/// state, so data of the same length that differ in a single value always
/// differ here; the chance that others go unseen is about 1 in 2^56 or
/// less. Far quicker than the walk that decodes the values.
class DataDigest {
 public:
  void add(const int* values, size_t count) {
    uint64_t state = state_;
    for (size_t i = 0; i < count; ++i) {
      state = (state ^ static_cast<uint32_t>(values[i])) * 0x100000001b3u;
    }
    state_ = state;
  }
  uint64_t value() const { return state_; }

 private:
  uint64_t state_ = 0xcbf29ce484222325u;
};

/// What a batch file leaves on a Z88 when restored: each name once, as it
/// stands in the batch, with the figures of its data. A name that comes
/// twice stands for its later data, which the Z88 stores over the earlier.
using BatchContents = std::map<std::string, DataFigures>;

/// Reads `batch` into `contents`. False, with the reason on standard error,
/// when it cannot be read through to its end: it cannot be opened or read,
/// the walk meets a fault key H reports, the batch is damaged as list reads
/// it, or an entry's data hold a malformed escape (what it stands for is
/// not known) or do not end as a file's do.
bool read_batch_contents(const std::string& batch, BatchContents& contents);

#endif  // Z88IE_Z88BATCH_BATCH_CONTENTS_H_
