#ifndef Z88IE_CODEC_STREAM_CHECK_H_
#define Z88IE_CODEC_STREAM_CHECK_H_

#include <cstddef>
#include <string>

#include "codec/stream.h"

/// The first place where a stream breaks the rules the Z88 keeps when it
/// sends a batch.
struct StreamDamage {
  enum class Kind {
    kNone,
    kBetweenFiles,  ///< an ESC between files followed by neither N nor Z
    kNameEnd,       ///< a name not followed by ESC F (where the walk stops)
    kCutFile,       ///< ESC N or ESC Z inside a file's data: no ESC E ends it
    kDataEscape,    ///< an ESC in data followed by neither B, E, Z nor N
    kEscapedByte,   ///< ESC B not followed by two digits
    kAfterEnd,      ///< an ESC after the ESC Z that ends the batch
  };
  Kind kind = Kind::kNone;
  long long offset = -1;  ///< the stream's byte where the broken escape begins (its ESC)
  std::string entry;      ///< the name after the last ESC N before it, as it came; empty: none
  bool in_entry = false;  ///< inside that entry's name or data, rather than after it
  std::string what;       ///< what is wrong, in words

  /// Where and what, for an error's details: "in :RAM.0/A at byte 37: ...",
  /// "after :RAM.0/A at byte 90: ..." or "at byte 0: ...".
  std::string described() const;
};

/// The strict reading of a batch stream, fed the stream's bytes in chunks
/// of any size as they come (from the line or from a file); it reads
/// nothing itself. The rules:
/// - ESC B is followed by two upper-case hexadecimal digits, as the Z88
///   writes them (the decoder takes any two bytes there and adds their
///   values, so other digits stand for a byte nobody meant);
/// - a file's data end in ESC E: ESC N inside data is a file cut short (the
///   Z88 sends it so when its user stops a Send), and so is ESC Z there (a
///   Z88 ends every file with ESC E before ESC Z); any other escape there is
///   damage;
/// - a name is followed by ESC F;
/// - between files only stray bytes (XON and XOFF among them), ESC N or
///   ESC Z;
/// - after the ESC Z that ends the batch, only stray bytes, up to the end of
///   the file or for as long as the line is read: files after it would be
///   lost to every reader that stops there.
/// Until the first damage this is the walk's reading too; past it, the
/// check goes on as the walk goes on (ESC pairs with its partner, data end
/// at any escape but ESC B or at an escaped value below 0, the scan goes on
/// past an ESC Z that ends data, a name not followed by F ends it), so that
/// its per-entry findings stay in step with the entries the walk gives. An
/// ESC N in data, also right after an escape left unfinished (ESC, ESC B,
/// ESC B and one byte), starts the next file's name: z88batch gives its
/// walk the stream so repaired.
class StreamCheck {
 public:
  /// Follows the next `count` bytes of the stream.
  void feed(const unsigned char* bytes, size_t count);

  /// The first damage, if any (see damaged()).
  const StreamDamage& damage() const { return damage_; }
  bool damaged() const { return damage_.offset >= 0; }
  /// Whether an ESC Z has ended the batch, the one between files or one
  /// that cut a file's data (or the walk's reading has ended at a name not
  /// followed by F).
  bool ended() const { return end_at_ >= 0 || place_ == Place::kDone; }
  /// Whether anything but stray bytes has come after that ESC Z. When not,
  /// a walk that ends at the end of the stream without its ESC Z ends there
  /// because the ESC Z cut a file's data, which is the damage found.
  bool more_after_end() const { return more_after_end_; }
  /// The bytes followed so far.
  long long fed() const { return fed_; }
  /// The offset of the ESC of the first malformed ESC B in the data of the
  /// entry read last (or being read), or -1 when they hold none.
  long long bad_escape_in_entry() const { return bad_escape_in_entry_; }
  /// The offset of the ESC of the ESC Z that ended the data of the entry
  /// read last (a cut file), or -1.
  long long end_in_entry() const { return end_in_entry_; }
  /// Whether the bytes followed so far end inside a file's data, at the
  /// edge of a unit (a plain byte or ESC B and two bytes).
  bool in_data() const { return place_ == Place::kData; }

 private:
  enum class Place {
    kBetween,
    kAfterEsc,
    kName,
    kNameEnd,
    kData,
    kDataEsc,
    kHigh,
    kLow,
    kUnfinishedEsc,  ///< an ESC that broke an escape off: a cut if N follows
    kAfterEnd,       ///< past the ESC Z that ends the batch: stray bytes only
    kDone
  };
  void step(int byte, long long offset);
  void note(StreamDamage::Kind kind, long long offset, std::string what);
  /// The next file's name begins: after ESC N between files, or inside data
  /// cut short by it.
  void start_name();
  /// An ESC Z at `offset` has ended the batch (the first one to do so).
  void end_batch(long long offset);
  /// How many bytes from `at` on (in data, at a unit's edge) hold only
  /// plain bytes and whole ESC B units: 0 when a unit there needs step().
  static size_t clean_data(const unsigned char* bytes, size_t at, size_t count);

  Place place_ = Place::kBetween;
  std::string name_;
  int high_ = 0;
  long long escape_at_ = -1;
  long long bad_escape_in_entry_ = -1;
  long long end_in_entry_ = -1;
  long long end_at_ = -1;
  bool more_after_end_ = false;
  /// Past an unfinished escape not followed by N: where the data go on, and
  /// whether the escape was a malformed ESC B.
  Place unless_cut_ = Place::kBetween;
  bool bad_unless_cut_ = false;
  long long fed_ = 0;
  StreamDamage damage_;
};

#endif  // Z88IE_CODEC_STREAM_CHECK_H_
