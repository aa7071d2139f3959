#ifndef Z88IE_Z88BATCH_BATCH_INPUT_H_
#define Z88IE_Z88BATCH_BATCH_INPUT_H_

#include <stdio.h>

#include "link/codec/byte_source.h"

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

/// A batch file read as FileSource reads it, that also tells how an entry's
/// data ended: the decoder gives END_OF_FILE both for ESC E and for the end
/// of the file, and ends silently on some malformed ESC B sequences. Its
/// block is its window, so the walk and the decoder take the bytes without
/// a call each, as key H does.
class BatchInput : public FileSource {
 public:
  explicit BatchInput(FILE* file) : FileSource(file) {}
  int get() override;
  /// Whether data that ended with `data_end` (a decoder result) ended with
  /// the ESC E or ESC Z that closes a file in the stream.
  bool closed_properly(int data_end) const;
  /// Where the first malformed ESC B stands in the data of the entry whose
  /// data were taken last (see EscapeWatch), or -1. Asked when the walk has
  /// given an entry, it is about that entry.
  long long bad_escape_in_entry();

 private:
  /// Lets the watch follow every byte taken so far.
  void watch_taken();
  /// The first byte of the window the watch has not followed yet, and its
  /// offset in the file.
  const unsigned char* watched_ = nullptr;
  long long watched_offset_ = 0;
  EscapeWatch watch_;
};

#endif  // Z88IE_Z88BATCH_BATCH_INPUT_H_
