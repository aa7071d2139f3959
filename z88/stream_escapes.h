#ifndef Z88IE_Z88_STREAM_ESCAPES_H_
#define Z88IE_Z88_STREAM_ESCAPES_H_

#include <array>
#include <cstddef>
#include <string>

#include "z88/stream_bytes.h"

/// What may follow ESC in the stream, in one table that every reader of it
/// consults: the decoder, the strict reading and the walk over a batch,
/// and the fuzz targets' models of them. A byte the table does not give a
/// meaning in a place is no escape there: the decoder reports it as a bad
/// escape (error 200), the strict reading as damage. An escape with a new
/// meaning needs a value of Escape here, which every switch over it must
/// then handle.

/// What an escape does where it stands.
enum class Escape : unsigned char {
  kNone,        ///< no escape of the stream in that place
  kName,        ///< ESC N: a file's name follows, up to an ESC (in data: the file is cut short)
  kByte,        ///< ESC B h l: one data byte as two upper-case hex digits
  kEndOfFile,   ///< ESC E: ends a file's data
  kEndOfBatch,  ///< ESC Z: ends the batch, and in data the file with it
};

/// One byte after ESC and what it does in a file's data and between files.
/// (ESC F, which ends a name, follows only a name.)
struct EscapeRow {
  int byte;
  Escape in_data;
  Escape between_files;
};

/// The table. A Z88 ends each file's data with ESC E, and only then ESC Z;
/// ESC Z right after a file's data, and ESC N in it, are what a Send
/// stopped part way leaves.
inline constexpr EscapeRow kEscapes[] = {
    {START_OF_NAME, Escape::kName, Escape::kName},
    {ESCAPED_BYTE, Escape::kByte, Escape::kNone},
    {END_OF_DATA, Escape::kEndOfFile, Escape::kNone},
    {END_OF_STREAM, Escape::kEndOfBatch, Escape::kEndOfBatch},
};

/// The table by byte, for a lookup in the decoder's loop: `in_data` picks
/// the column.
constexpr std::array<Escape, 256> escapes_by_byte(bool in_data) {
  std::array<Escape, 256> by_byte{};
  for (const EscapeRow& row : kEscapes) {
    by_byte[static_cast<size_t>(row.byte)] = in_data ? row.in_data : row.between_files;
  }
  return by_byte;
}
inline constexpr std::array<Escape, 256> kEscapesInData = escapes_by_byte(true);
inline constexpr std::array<Escape, 256> kEscapesBetweenFiles = escapes_by_byte(false);

/// What `byte` after ESC does in a file's data; kNone for -1, the source
/// ended.
constexpr Escape escape_in_data(int byte) {
  return byte >= 0 && byte < 256 ? kEscapesInData[static_cast<size_t>(byte)] : Escape::kNone;
}

/// What `byte` after ESC does between files.
constexpr Escape escape_between_files(int byte) {
  return byte >= 0 && byte < 256 ? kEscapesBetweenFiles[static_cast<size_t>(byte)] : Escape::kNone;
}

/// Whether the decoder takes an escape of this meaning within a file's data
/// (as a byte or as the data's end) rather than report it as a bad escape.
constexpr bool decoder_takes(Escape escape) {
  return escape == Escape::kByte || escape == Escape::kEndOfFile || escape == Escape::kEndOfBatch;
}

/// The letters the decoder takes after ESC in data, for a message:
/// "B, E or Z".
std::string data_escape_letters();

/// The letters that may follow ESC between files, for a message: "N or Z".
std::string between_files_escape_letters();

#endif  // Z88IE_Z88_STREAM_ESCAPES_H_
