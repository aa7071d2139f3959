/*
 * Decodes the byte stream of one Z88 receive, handing names and finished files to a FileTaker.
 * Receiver::run() repeats between_files(), which skips bytes until an ESC code starts a name;
 * file() then reads that name and its data. Either one stops the loop by calling finish(), which
 * records the outcome. Bytes come singly through MaskedLine with no read-ahead, so what follows
 * the ending code stays in the source for the next receive.
 */
#include "sim/z88_decoder.h"

#include <cctype>
#include <cstdio>

#include "codec/stream.h"
#include "z88/name_rule.h"

namespace z88sim {

namespace {

/// The line as the Z88's 7-bit receiver sees it.
class MaskedLine {
 public:
  explicit MaskedLine(ByteSource& line) : line_(line) {}
  /// The next byte without bit 7, or -1 once the line has ended.
  int get() {
    int c = line_.get();
    // Turns whatever negative value the source gives into exactly -1, which the `case -1` in
    // between_files() relies on.
    if (c < 0) return -1;
    if (c & 0x80) ++masked_;
    return c & 0x7F;
  }
  size_t masked() const { return masked_; }
  void forget_masked() { masked_ = 0; }

 private:
  ByteSource& line_;
  size_t masked_ = 0;
};

// Folds a code letter to upper case, so ESC n counts as ESC N; a negative end mark passes through
// unchanged.
int letter(int c) { return c < 0 ? c : std::toupper(c); }

int hex_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A space or control character is shown in hex, as 0x20 or 0x0D, since it would be unreadable
// between quotes.
std::string shown(int c) {
  if (c < 0) return "the end of the line";
  char text[16];
  if (c >= 0x21 && c <= 0x7E) {
    std::snprintf(text, sizeof text, "'%c'", c);
  } else {
    std::snprintf(text, sizeof text, "0x%02X", c);
  }
  return text;
}

class Receiver {
 public:
  Receiver(ByteSource& line, ReceiveMode mode, FileTaker& taker)
      : line_(line), mode_(mode), taker_(taker) {}

  ReceiveResult run() {
    while (!finished_) between_files();
    return std::move(result_);
  }

 private:
  // Only records the outcome: the caller must return at once, or it would go on reading the line.
  void finish(ReceiveEnd end, std::string error = {}) {
    result_.end = end;
    result_.error = std::move(error);
    finished_ = true;
  }

  void between_files() {
    int c = line_.get();
    if (c < 0) return finish(ReceiveEnd::kLineClosed, "the line closed before the end");
    if (c != ESC) return;
    switch (letter(line_.get())) {
      case START_OF_NAME:
        return file();
      case END_OF_STREAM:
        return finish(ReceiveEnd::kBatchEnded);
      case END_OF_DATA:
        // What is left on the line of a file whose name was refused ends
        // a Batch receive; a Receive waits on for a name.
        if (mode_ == ReceiveMode::kBatch) return finish(ReceiveEnd::kEndOfFile);
        return;
      case -1:
        return finish(ReceiveEnd::kLineClosed, "the line closed before the end");
      default:
        return;
    }
  }

  void file() {
    // The count starts afresh here, so noise before this name is not charged to the file.
    line_.forget_masked();
    ReceivedFile received;
    for (int c = line_.get(); c != ESC; c = line_.get()) {
      if (c < 0) return finish(ReceiveEnd::kLineClosed, "the line closed inside a name");
      received.name += static_cast<char>(c);
      // Tested after each character, so a name that does not end cannot grow without limit, and
      // the error holds one character more than the limit.
      if (received.name.size() > kLongestReceivedName) {
        return finish(ReceiveEnd::kNameTooLong, received.name);
      }
    }
    int after_name = letter(line_.get());
    if (after_name < 0) return finish(ReceiveEnd::kLineClosed, "the line closed after a name");
    if (after_name != START_OF_DATA) {
      return finish(ReceiveEnd::kDataError,
                    "the name is followed by ESC " + shown(after_name) + " instead of ESC F");
    }
    if (!taker_.take_name(received.name)) return finish(ReceiveEnd::kRefused, received.name);
    for (;;) {
      int c = line_.get();
      if (c < 0) return finish(ReceiveEnd::kLineClosed, "the line closed inside a file");
      if (c != ESC) {
        received.data += static_cast<char>(c);
        continue;
      }
      int code = letter(line_.get());
      if (code == ESCAPED_BYTE) {
        int high = line_.get();
        int low = line_.get();
        if (high < 0 || low < 0) {
          return finish(ReceiveEnd::kLineClosed, "the line closed inside a file");
        }
        if (hex_value(high) < 0 || hex_value(low) < 0) {
          return finish(ReceiveEnd::kDataError,
                        "ESC B followed by " + shown(high) + " " + shown(low));
        }
        // ESC B 7 E gives 7 * 16 + 14 = 126, and ESC B E 9 gives 233: a byte above 127 crosses the
        // 7-bit line this way without being counted as masked.
        received.data += static_cast<char>(hex_value(high) * 16 + hex_value(low));
        continue;
      }
      if (code == END_OF_DATA || code == END_OF_STREAM) {
        received.masked_bytes = line_.masked();
        // Handed over before the next name is read, so a later failure in the batch does not take
        // this file back.
        taker_.take_file(std::move(received));
        if (code == END_OF_STREAM) return finish(ReceiveEnd::kBatchEnded);
        if (mode_ == ReceiveMode::kSingle) return finish(ReceiveEnd::kFileEnded);
        return;
      }
      if (code < 0) return finish(ReceiveEnd::kLineClosed, "the line closed inside a file");
      return finish(ReceiveEnd::kDataError, "ESC " + shown(code) + " inside a file's data");
    }
  }

  MaskedLine line_;
  ReceiveMode mode_;
  FileTaker& taker_;
  ReceiveResult result_;
  bool finished_ = false;
};

}  // namespace

ReceiveResult receive_z88_stream(ByteSource& line, ReceiveMode mode, FileTaker& taker) {
  return Receiver(line, mode, taker).run();
}

}  // namespace z88sim
