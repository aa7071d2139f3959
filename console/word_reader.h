#ifndef Z88IE_CONSOLE_WORD_READER_H_
#define Z88IE_CONSOLE_WORD_READER_H_

/// Reading one blank-delimited word from a character stream, the way every
/// file-name prompt takes its answer.

/// The size of every word buffer: 255 characters and the terminating NUL.
constexpr int kWordBufferSize = 256;

/// Whether a word typed at a file-name prompt asks to go back to the menu:
/// one that begins with the Esc character (Esc, then Enter). No file name
/// starts with it, so the way back costs no name.
inline bool asks_way_back(const char* word) { return word[0] == '\x1b'; }

/// A character stream that can be looked at before it is taken.
class CharInput {
 public:
  virtual ~CharInput() = default;
  /// The next character (0-255) without taking it; -1 at end of input.
  virtual int peek() = 0;
  /// Takes the character that peek returned.
  virtual void advance() = 0;
};

/// Skips white space, then reads a word up to the next white space, which is
/// left unread. The first 255 characters of the word are kept in `buffer`
/// (kWordBufferSize bytes, NUL-terminated) and the rest of the word dropped;
/// `cut`, when given, tells whether anything was dropped. Returns false when
/// input ends before a word starts.
bool read_word_from(CharInput& input, char* buffer, bool* cut = nullptr);

#endif  // Z88IE_CONSOLE_WORD_READER_H_
