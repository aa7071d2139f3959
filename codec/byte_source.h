#ifndef Z88IE_CODEC_BYTE_SOURCE_H_
#define Z88IE_CODEC_BYTE_SOURCE_H_

#include <stdio.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "process/program.h"

/// Where the decoder and the header reader take their bytes from: the line,
/// a host file, or memory. Abstract so one codec serves all of them.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// The next byte (0-255), or -1 at the end or on an error; once a source
  /// has ended, every later call gives -1 too.
  virtual int get() = 0;
  /// The byte get() would give. A source that holds its next bytes in
  /// memory (its window) gives them from there without a call, so that the
  /// decoder's loop costs a compare per byte rather than a call.
  int take() { return next_ != end_ ? *next_++ : get(); }
  /// The bytes of the window, which take() gives next without a call.
  const unsigned char* window() const { return next_; }
  size_t window_size() const { return static_cast<size_t>(end_ - next_); }
  /// Takes `count` bytes of the window at once; at most window_size().
  void skip(size_t count) { next_ += count; }
  /// Why the source has ended, in words for an error's details.
  virtual std::string end_reason() const { return "the data end"; }

 protected:
  /// The window: bytes take() gives before it calls get(). A source that
  /// sets one takes from it in get() too, so both give the same stream.
  const unsigned char* next_ = nullptr;
  const unsigned char* end_ = nullptr;
};

/// A host file opened for reading in binary mode; the caller owns the file.
/// It reads the file in blocks of kBlockSize, so the file's position runs
/// ahead of the bytes taken: read the file through the source alone.
/// `before_each_block`, when given, runs before each block is read: z88ie
/// acts there on a signal that came meanwhile, as a loop over a large file
/// may run long without waiting anywhere.
class FileSource : public ByteSource {
 public:
  explicit FileSource(FILE* file, void (*before_each_block)() = nullptr)
      : file_(file), before_each_block_(before_each_block), block_(new unsigned char[kBlockSize]) {}
  int get() override {
    if (next_ != end_) return *next_++;
    if (before_each_block_ != nullptr) before_each_block_();
    if (ended_) return -1;
    // The bytes about to leave the window stay known as the last ones taken.
    earlier_[0] = taken(2);
    earlier_[1] = taken(1);
    const size_t n = fread(block_.get(), 1, kBlockSize, file_);
    if (n == 0) {
      ended_ = true;
      return -1;
    }
    next_ = block_.get();
    end_ = next_ + n;
    return *next_++;
  }
  /// The byte taken `back` bytes ago (1: the last one, 2: the one before),
  /// across blocks too, or -1 before the start. For a reader that must tell
  /// how what it took ended (z88batch tells ESC E from the end of the file).
  int taken(size_t back) const {
    const size_t in_block = next_ ? static_cast<size_t>(next_ - block_.get()) : 0;
    if (back <= in_block) return next_[-static_cast<ptrdiff_t>(back)];
    const size_t before = back - in_block;  // bytes into the earlier blocks
    return before <= 2 ? earlier_[2 - before] : -1;
  }
  /// Whether the end of the file has been read.
  bool ended() const { return ended_; }
  /// Whether the file could not be read (rather than having ended).
  bool failed() const { return ferror(file_) != 0; }
  std::string end_reason() const override { return "the file ends"; }

 private:
  FILE* file_;
  void (*before_each_block_)();
  std::unique_ptr<unsigned char[]> block_;
  /// The last two bytes of the blocks before this one (-1: none).
  int earlier_[2] = {-1, -1};
  bool ended_ = false;
};

/// Bytes held in memory, which must outlive the source.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes)
      : start_(reinterpret_cast<const unsigned char*>(bytes.data())) {
    next_ = start_;
    end_ = start_ + bytes.size();
  }
  int get() override { return next_ != end_ ? *next_++ : -1; }
  /// How many bytes have been taken.
  size_t consumed() const { return static_cast<size_t>(next_ - start_); }

 private:
  const unsigned char* start_;
};

#endif  // Z88IE_CODEC_BYTE_SOURCE_H_
