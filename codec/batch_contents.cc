#include "codec/batch_contents.h"

#include "codec/codec.h"
#include "codec/stream.h"
#include "z88/stream_escapes.h"

ContentsChange compare_contents(
    const BatchContents& older, const BatchContents& newer,
    const std::function<void(char mark, const std::string& name)>& on_difference) {
  ContentsChange change;
  const auto note = [&](char mark, const std::string& name, long long& count) {
    ++count;
    if (on_difference) on_difference(mark, name);
  };
  // Both maps are in the names' byte order: one pass over the two at once.
  auto old_file = older.begin();
  auto new_file = newer.begin();
  while (old_file != older.end() || new_file != newer.end()) {
    if (new_file == newer.end() || (old_file != older.end() && old_file->first < new_file->first)) {
      note('-', old_file->first, change.gone);
      ++old_file;
    } else if (old_file == older.end() || new_file->first < old_file->first) {
      note('+', new_file->first, change.added);
      ++new_file;
    } else {
      if (!(old_file->second == new_file->second)) note('M', old_file->first, change.changed);
      ++old_file;
      ++new_file;
    }
  }
  return change;
}

void ContentsReader::take_value(int value) {
  figures_.length += 1;
  figures_.checksum = static_cast<uint16_t>(figures_.checksum + value);
  digest_.add(&value, 1);
}

void ContentsReader::feed(const unsigned char* bytes, size_t count) {
  for (size_t i = 0; i < count && place_ != Place::kDone; ++i) {
    const int byte = bytes[i];
    switch (place_) {
      case Place::kBetween:
        if (byte == ESC) place_ = Place::kAfterEsc;
        break;
      case Place::kAfterEsc:
        place_ = escape_between_files(byte) == Escape::kName         ? Place::kName
                 : escape_between_files(byte) == Escape::kEndOfBatch ? Place::kDone
                                                                     : Place::kBetween;
        name_.clear();
        break;
      case Place::kName:
        if (byte == ESC) {
          place_ = Place::kNameEnd;
        } else if (name_.size() < kNameBufferSize - 1) {
          name_ += static_cast<char>(byte);
        }
        break;
      case Place::kNameEnd:
        place_ = byte == START_OF_DATA ? Place::kData : Place::kDone;
        figures_ = DataFigures();
        digest_ = DataDigest();
        break;
      case Place::kData:
        if (byte == ESC) {
          place_ = Place::kDataEsc;
        } else {
          take_value(byte);
        }
        break;
      case Place::kDataEsc:
        if (escape_in_data(byte) == Escape::kByte) {
          place_ = Place::kHigh;
        } else {
          // ESC E ends the file; in a whole batch no other escape comes.
          figures_.digest = digest_.value();
          contents_[name_] = figures_;
          place_ = escape_in_data(byte) == Escape::kEndOfFile ? Place::kBetween : Place::kDone;
        }
        break;
      case Place::kHigh:
        high_ = byte;
        place_ = Place::kLow;
        break;
      case Place::kLow:
        take_value(escaped_digit_value(high_) * 16 + escaped_digit_value(byte));
        place_ = Place::kData;
        break;
      case Place::kDone:
        break;
    }
  }
}
