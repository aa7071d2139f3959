#ifndef Z88IE_CODEC_BATCH_CONTENTS_H_
#define Z88IE_CODEC_BATCH_CONTENTS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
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

/// How the files of a batch compare with those of an older one.
struct ContentsChange {
  long long added = 0;    ///< names only the newer one holds
  long long changed = 0;  ///< names both hold, with other data
  long long gone = 0;     ///< names only the older one holds
  bool any() const { return added + changed + gone != 0; }
};

/// Compares `older` with `newer`, name by name as they stand, and calls
/// `on_difference` (when given) for each name that differs, in the names'
/// byte order, with '+' (only in `newer`), '-' (only in `older`) or 'M'
/// (other data). The one comparison of z88batch diff and of a capture over
/// an older batch.
ContentsChange compare_contents(
    const BatchContents& older, const BatchContents& newer,
    const std::function<void(char mark, const std::string& name)>& on_difference = {});

/// The contents of a batch stream, fed its bytes in chunks of any size as
/// StreamCheck is: each file's name (kept to 255 bytes, as the header
/// reader keeps it) and the figures of its data, taken at its ESC E. It
/// reads a batch that StreamCheck calls whole; of any other, what it holds
/// is not to be used.
class ContentsReader {
 public:
  void feed(const unsigned char* bytes, size_t count);
  const BatchContents& contents() const { return contents_; }

 private:
  enum class Place { kBetween, kAfterEsc, kName, kNameEnd, kData, kDataEsc, kHigh, kLow, kDone };
  void take_value(int value);
  Place place_ = Place::kBetween;
  std::string name_;
  int high_ = 0;
  DataFigures figures_;
  DataDigest digest_;
  BatchContents contents_;
};

#endif  // Z88IE_CODEC_BATCH_CONTENTS_H_
