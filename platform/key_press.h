#ifndef Z88IE_PLATFORM_KEY_PRESS_H_
#define Z88IE_PLATFORM_KEY_PRESS_H_

/// A look at Windows' standard input for a program that waits for any key
/// while it does something else. Only Windows builds it (key_press_win32.cc):
/// the POSIX systems wait for a terminal's key with the descriptor's own
/// read in the one wait.

/// What take_key_press found.
enum class KeyPress {
  /// No key yet.
  kNone,
  /// A key was pressed, and has been taken.
  kPressed,
  /// No key will come: standard input is none, the NUL device, or at its
  /// end.
  kNoKeys,
};

/// Takes a key pressed at the console, or a byte from a pipe or file on
/// standard input, without waiting for one. At a console a key that only
/// changes others (Shift, Ctrl, Alt, the locks) is passed over, as a
/// terminal sends nothing for it; Ctrl-C stays the console's signal.
KeyPress take_key_press();

#endif  // Z88IE_PLATFORM_KEY_PRESS_H_
