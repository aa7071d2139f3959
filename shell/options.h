#ifndef Z88IE_SHELL_OPTIONS_H_
#define Z88IE_SHELL_OPTIONS_H_

/// The transfer option: 1 when the line carries 7 bits, so the senders
/// escape data bytes above 0x7F; 0 when all 8 bits pass. Set to 1 at start,
/// changed only on the option screen, never saved.
extern int seven_bit_link;

/// The option screen: A chooses 7 bits, B 8 bits (either case), Q returns;
/// the screen is drawn again after every key, with a star after the line in
/// force. Returns 0.
int options_menu();

#endif  // Z88IE_SHELL_OPTIONS_H_
