#ifndef Z88IE_PROCESS_KEY_MODE_H_
#define Z88IE_PROCESS_KEY_MODE_H_

#include <termios.h>

/// A terminal's settings `settings` changed to hand over each key as it is
/// pressed, unechoed, with the signal keys left on, so that Ctrl-C still
/// ends a program that waits for a key. z88ie's console reads its keys so,
/// and z88ie-serial's line check waits for one.
termios key_mode_of(termios settings);

#endif  // Z88IE_PROCESS_KEY_MODE_H_
