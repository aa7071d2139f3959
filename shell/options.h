#ifndef Z88IE_SHELL_OPTIONS_H_
#define Z88IE_SHELL_OPTIONS_H_

#include "transfer/transfer_state.h"

/// The option screen, which sets `state`'s seven_bit_link: A chooses 7 bits, B 8 bits (either
/// case), Q returns; the screen is drawn again after every key, with a star after the line in
/// force. Returns 0.
int options_menu(TransferState& state);

#endif  // Z88IE_SHELL_OPTIONS_H_
