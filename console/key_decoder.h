#ifndef Z88IE_CONSOLE_KEY_DECODER_H_
#define Z88IE_CONSOLE_KEY_DECODER_H_

/// Turns the bytes a terminal sends for one key press into one key code.

/// The code of a key that has no character: arrows, function keys and the
/// like. No menu binds it, so such a key can never run an operation.
constexpr int kKeyWithoutCharacter = 0;

/// The escape byte, which both starts key sequences and is a key of its own.
constexpr int kEscapeKey = 0x1B;

/// The bytes of key presses, as the terminal delivers them.
class KeyBytes {
 public:
  virtual ~KeyBytes() = default;
  /// The next byte (0-255), waiting for it; -1 when input has ended.
  virtual int next() = 0;
  /// Whether another byte follows at once, as the rest of a sequence does.
  virtual bool follows_at_once() = 0;
};

/// Reads one key. Returns its character code, kKeyWithoutCharacter for a key
/// sequence (ESC [ ... final, ESC O x, or ESC with any other byte), kEscapeKey
/// for a lone ESC, and -1 when input ended before a key.
int decode_key(KeyBytes& bytes);

/// Upper-cases 'a'-'z' and leaves every other code as it is, for menus that
/// take a letter in either case.
int to_upper_key(int key);

#endif  // Z88IE_CONSOLE_KEY_DECODER_H_
