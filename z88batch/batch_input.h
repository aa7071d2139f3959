#ifndef Z88IE_Z88BATCH_BATCH_INPUT_H_
#define Z88IE_Z88BATCH_BATCH_INPUT_H_

#include <stdio.h>

#include <memory>

#include "link/byte_source.h"

/// Follows a batch file's bytes in the order the walk takes them (see
/// walk_batch_file) and notes, for each entry's data, the first ESC B whose
/// two digits are not upper-case hex digits, as the Z88 writes them. The
/// decoder takes any two bytes there and adds their values, so such an
/// escape counts in the listing as a value that is no byte of the file (ESC
/// B Z Z as 595) or as another byte than the one meant; an extraction must
/// not store it as if it were whole.
class EscapeWatch {
 public:
  /// Follows `count` more bytes, the first of them at `offset` in the file.
  void follow(const unsigned char* bytes, size_t count, long long offset);
  /// The offset of the ESC of the first malformed ESC B in the data of the
  /// entry read last (or being read), or -1 when they hold none.
  long long bad_escape() const { return bad_escape_; }

 private:
  enum class Place { kBetween, kAfterEsc, kName, kNameEnd, kData, kDataEsc, kHigh, kLow, kDone };
  void step(int byte, long long offset);
  Place place_ = Place::kBetween;
  int high_ = 0;
  long long escape_at_ = -1;
  long long bad_escape_ = -1;
};

/// A batch file read in large blocks, as FileSource reads it, that also
/// tells how an entry's data ended: the decoder gives END_OF_FILE both for
/// ESC E and for the end of the file, and ends silently on some malformed
/// ESC B sequences. Its block is its window, so the walk and the decoder
/// take the bytes without a call each, as key H does.
class BatchInput : public ByteSource {
 public:
  explicit BatchInput(FILE* file) : file_(file), block_(new unsigned char[kBlockSize]) {}
  int get() override;
  /// Whether data that ended with `data_end` (a decoder result) ended with
  /// the ESC E or ESC Z that closes a file in the stream.
  bool closed_properly(int data_end) const;
  /// Whether the end of the file has been read.
  bool ended() const { return ended_; }
  /// Whether the file could not be read (rather than having ended).
  bool failed() const { return ferror(file_) != 0; }
  /// Where the first malformed ESC B stands in the data of the entry whose
  /// data were taken last (see EscapeWatch), or -1. Asked when the walk has
  /// given an entry, it is about that entry.
  long long bad_escape_in_entry();

 private:
  static constexpr size_t kBlockSize = 64 * 1024;
  /// The byte taken `back` bytes ago (1: the last one), or -1 before the start.
  int taken(size_t back) const;
  /// Lets the watch follow every byte taken so far.
  void watch_taken();
  FILE* file_;
  std::unique_ptr<unsigned char[]> block_;
  /// The last two bytes of the blocks before this one (-1: none), which
  /// closed_properly needs when an entry's data end at a block's start.
  int earlier_[2] = {-1, -1};
  bool ended_ = false;
  /// The offset in the file of the block's first byte.
  long long block_offset_ = 0;
  /// The first byte of the block the watch has not followed yet.
  const unsigned char* watched_ = nullptr;
  EscapeWatch watch_;
};

#endif  // Z88IE_Z88BATCH_BATCH_INPUT_H_
