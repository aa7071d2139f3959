#ifndef Z88IE_SHELL_MAIN_MENU_H_
#define Z88IE_SHELL_MAIN_MENU_H_

/// The program's main loop: draws the menu, reads a key, runs the operation
/// bound to it, and ends the program with status 0 on X.
[[noreturn]] void main_menu();

/// Clears the screen and writes the menu.
void show_main_menu();

#endif  // Z88IE_SHELL_MAIN_MENU_H_
