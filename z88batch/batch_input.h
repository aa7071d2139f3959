#ifndef Z88IE_Z88BATCH_BATCH_INPUT_H_
#define Z88IE_Z88BATCH_BATCH_INPUT_H_

#include <stdio.h>

#include <memory>
#include <string>

#include "codec/byte_source.h"
#include "codec/stream_check.h"

/// A batch file read in blocks as FileSource reads it, that also tells how
/// an entry's data ended: the decoder gives END_OF_FILE both for ESC E and
/// for the end of the file, and ends silently on some malformed ESC B
/// sequences. Its block is its window, so the walk and the decoder take the
/// bytes without a call each, as key H does.
///
/// One repair: a file whose Send was stopped on the Z88 has no ESC E, its
/// data run into the next file's ESC N, at times right after an escape left
/// unfinished. Where the strict reading finds such an ESC N inside data,
/// the walk is given ESC E in place of the unfinished escape, so that it
/// ends the cut file there and reads the next one as a file. The window
/// ends a few bytes before each ESC N to let that be decided; the check
/// still follows the bytes as they stand.
class BatchInput : public ByteSource {
 public:
  explicit BatchInput(FILE* file);
  int get() override;
  /// Whether data that ended with `data_end` (a decoder result) ended with
  /// the ESC E that closes a file in the stream.
  bool closed_properly(int data_end) const;
  /// Where the first malformed ESC B stands in the data of the entry whose
  /// data were taken last (see StreamCheck), or -1. Asked when the walk has
  /// given an entry, it is about that entry.
  long long bad_escape_in_entry() { return checked().bad_escape_in_entry(); }
  /// Where the data of the entry the walk has just given were cut short:
  /// by the next ESC N (the unfinished escape's ESC, or that of ESC N) or
  /// by ESC Z (its ESC), or -1.
  long long cut_in_entry() { return cut_at_ >= 0 ? cut_at_ : checked().end_in_entry(); }
  /// The strict reading of every byte taken so far, and so of the batch up
  /// to where the walk has come: its first damage, if any, lies there.
  const StreamCheck& checked();
  /// Once the walk has ended at its ESC Z, gives the check the rest of the
  /// file, which it reads as what follows a batch's end; nothing is left
  /// for get().
  void check_rest();
  /// Whether the source has ended (get() has given -1).
  bool ended() const { return ended_; }
  /// Whether the file could not be read (rather than having ended).
  bool failed() const { return ferror(file_) != 0; }
  std::string end_reason() const override { return "the file ends"; }

 private:
  void refill();
  /// The first ESC N at or after `from` among the bytes read, or nullptr.
  const unsigned char* next_escape_n(const unsigned char* from);
  /// Where the window from `from` on must end: before an ESC N that may cut
  /// a file, or before the last bytes read while more may follow.
  const unsigned char* window_end(const unsigned char* from);
  /// Whether the ESC N at `escape_n`, near the next byte, cuts a file short.
  bool cuts_file(const unsigned char* escape_n);
  /// Gives the walk ESC E in place of the bytes up to `escape_n`.
  int close_cut_file(const unsigned char* escape_n);
  int taken(size_t back) const;

  FILE* file_;
  std::unique_ptr<unsigned char[]> buffer_;
  unsigned char* read_end_;
  /// The stream's offset of the buffer's first byte.
  long long buffer_offset_ = 0;
  bool read_all_ = false;
  bool ended_ = false;
  /// The last next_escape_n answer (valid_escape_n_: still true of the
  /// bytes read), so that the bytes are searched once.
  const unsigned char* escape_n_ = nullptr;
  const unsigned char* escape_n_from_ = nullptr;
  bool valid_escape_n_ = false;
  /// The first byte the check has not followed yet. It follows the bytes
  /// taken, in the runs taken between two questions or two blocks, so that
  /// what it says of an entry is of the walk's entry.
  const unsigned char* checked_up_to_;
  /// While the window is the ESC E given for a cut file: the ESC N after it.
  const unsigned char* resume_at_ = nullptr;
  long long cut_at_ = -1;
  StreamCheck check_;
};

#endif  // Z88IE_Z88BATCH_BATCH_INPUT_H_
